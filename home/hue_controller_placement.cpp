// Light controller: open-hand placement and the hint blink. Until the content is
// placed, a hand hint blinks; an open hand held below head height plus 0.2 for 2 s
// fills the hint green and places all content 3 m in front of the wearer, upright
// and turned to the wearer's heading. A direction hint on the floor follows the
// wearer after every per-frame step.

#include "home/hue_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace arhome::home {

namespace {

constexpr Color kHoldGreen{0.349f, 1, 0.192f, 1};
constexpr Color kBlank{1, 1, 1, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kHoldSeconds = 2;
constexpr float kBlinkSeconds = 2;
constexpr float kPlaceDistance = 3;
// A hand raised this far above the head camera, or more, starts no hold.
constexpr float kMaxHandAboveHead = 0.2f;
constexpr int kBlinkCycles = 1000000;
constexpr const char* kBlinkId = "shanshuo";
constexpr const char* kFillId = "jianbian";

}  // namespace

void HueController::UpdatePlacement() {
  if (!isinshanshuo) {
    isinshanshuo = true;
    StartCoroutine(playtweens());
  }
  if (!isfirsttrack) return;
  const xr::Runtime& xr = engine().Service<xr::Runtime>();
  if (!ishandloading) {
    // The left hand wins when both are tracked.
    std::optional<xr::ControllerHand> chosen;
    if (xr.GetHandState(xr::ControllerHand::Left).isTracked)
      chosen = xr::ControllerHand::Left;
    else if (xr.GetHandState(xr::ControllerHand::Right).isTracked)
      chosen = xr::ControllerHand::Right;
    if (chosen) {
      const xr::HandState& hand = xr.GetHandState(*chosen);
      const float aboveHead =
          hand.GetJointPose(xr::HandJointID::IndexDistal).position.y - headcamera->transform().position().y;
      if (hand.currentGesture == xr::HandGesture::OpenHand && aboveHead < kMaxHandAboveHead) StartHold(*chosen);
    }
  }
  if (!ishandloading) return;
  handloadtime += time().deltaTime;
  // Once the hold has lasted its 2 s, the fill completes and places the content whatever the hand does.
  if (handloadtime >= kHoldSeconds) return;
  const xr::HandState& held = xr.GetHandState(static_cast<xr::ControllerHand>(currenttackedhand));
  if (held.currentGesture != xr::HandGesture::OpenHand || !held.isTracked) CancelHold();
}

Routine HueController::playtweens() {
  for (int cycle = 0; cycle < kBlinkCycles; ++cycle) {
    co_await WaitForSeconds(kBlinkSeconds);
    // A new fade starts as the previous one ends and blanks the hint.
    tween1 = tween::Fade(*handimgae, 1, kBlinkSeconds).SetId(kBlinkId).OnComplete(WhileAlive([this] {
      handimgae->color = kBlank;
    }));
  }
}

void HueController::StartHold(xr::ControllerHand hand) {
  currenttackedhand = static_cast<int>(hand);
  ishandloading = true;
  Image& hint = *handimgae;
  hint.SetFillAmount(0);
  // The running blink fade must not blank the green hint when it completes.
  engine().Service<TweenEngine>().Kill(kBlinkId);
  hint.color = kHoldGreen;
  tween2 = tween::Fill(hint, 1, kHoldSeconds).SetId(kFillId).OnComplete(WhileAlive([this] { PlaceContent(); }));
}

void HueController::CancelHold() {
  log().Info(currenttackedhand == static_cast<int>(xr::ControllerHand::Left) ? "jiancedaoshou1" : "jiancedaoshou2");
  ishandloading = false;
  TweenEngine& tweens = engine().Service<TweenEngine>();
  tweens.Kill(kFillId);
  tweens.Kill(&handimgae->transform());
  handimgae->color = kWhite;
  handimgae->SetFillAmount(1);
  handloadtime = 0;
  currenttackedhand = -1;
}

void HueController::PlaceContent() {
  trackedhadimage->gameObject().SetActive(false);
  allcontent->SetActive(true);
  const Transform& head = headcamera->transform();
  Transform& content = allcontent->transform();
  content.SetPosition(head.position() + kPlaceDistance * head.forward());
  Vec3 local = content.localPosition();
  local.y = 0;
  content.SetLocalPosition(local);
  content.SetRotation(math::Euler(0, head.eulerAngles().y, 0));
  directionintuduce->SetActive(false);
  isfirsttrack = false;
}

void HueController::UpdateDirectionHint() {
  Transform& floor = *target;
  Vec3 under = headeye->transform().position();
  under.y = 0;
  floor.SetPosition(under);
  Transform& hint = directionintuduce->transform();
  hint.SetPosition(math::Lerp(hint.position(), floor.position(), math::Clamp01(m_Speed * time().deltaTime)));
  hint.SetRotation(math::Euler(0, headcamera->transform().eulerAngles().y, 0));
}

}  // namespace arhome::home
