#include "interaction/gestures/ux_yes_or_no_msg_box_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/camera.h"
#include "platform/physics/physics.h"

namespace arhome::interaction {

namespace {

// The head: the main camera's transform.
Transform& Head(const Engine& engine) {
  Camera* camera = Camera::main(engine);
  if (!camera) throw MissingReference("there is no main camera");
  return camera->transform();
}

// The camera's pitch, looking level about 0 and down positive (up to 60 degrees up
// reads negative).
float Pitch(Vec3 euler) { return euler.x > 300 ? euler.x - 360 : euler.x; }

}  // namespace

void UX_YesOrNo_MsgBoxController::Start() {
  setVisible();
  headRotation.assign(static_cast<std::size_t>(std::max(checkLength, 0)), Vec3(0));
  SettingsFit();
}

bool UX_YesOrNo_MsgBoxController::SettingsFit() {
  if (m_Refused) return false;
  // The history was sized at start; a window of another length would read past it.
  if (static_cast<std::size_t>(std::max(checkLength, 0)) != headRotation.size()) {
    Refuse("checkLength changed to " + fmt::Int(checkLength) + " after start (the history holds " +
           fmt::Int(static_cast<long long>(headRotation.size())) + " samples)");
    return false;
  }
  // The first part reads check1T samples and both parts divide by check1T; the last
  // part reads from check3T to the end.
  if (checkLength < 1 || check1T < 1 || check1T > checkLength || check3T < 0 || check3T > checkLength) {
    Refuse("checkLength " + fmt::Int(checkLength) + ", check1T " + fmt::Int(check1T) + " and check3T " +
           fmt::Int(check3T) + " do not fit (1 <= check1T <= checkLength, 0 <= check3T <= checkLength)");
    return false;
  }
  return true;
}

void UX_YesOrNo_MsgBoxController::Refuse(const std::string& why) {
  m_Refused = true;
  log().Error("UX_YesOrNo_MsgBoxController on \"" + name() + "\": " + why + "; the box will not answer");
}

void UX_YesOrNo_MsgBoxController::setVisible() {
  log().Info("setVisible");
  Invoke([this] { makeGazable(); }, 0.3f);
}

void UX_YesOrNo_MsgBoxController::makeGazable() { gazable = true; }

void UX_YesOrNo_MsgBoxController::Update() {
  if (gazable) gazeCheck();
}

void UX_YesOrNo_MsgBoxController::gazeCheck() {
  if (!gazable) return;
  const Transform& head = Head(engine());
  auto& physics = engine().Service<Physics>();
  RaycastHit hit;
  bool lookedAt = false;
  // A box is known by its object's name: any box of that name that the gaze hits focuses this one.
  if (physics.Raycast(head.position(), head.forward(), hit, kGazeDistance, physics.GetMask(kGazableLayer)))
    if (Collider* c = hit.collider.get())
      if (auto* box = c->gameObject().GetComponentInParent<UX_YesOrNo_MsgBoxController>())
        lookedAt = box->gameObject().name() == gameObject().name();
  if (lookedAt) {
    if (!onFocus) log().Info("onFocus");
    onFocus = true;
  } else {
    ungaze();
  }
  if (onFocus && !gotYes) checkHeadGesture();

  // Each frame closes the same share of the gap to the target scale.
  const float t = std::clamp(time().deltaTime * 20, 0.0f, 1.0f);
  auto approach = [t](Transform& tr, float target) {
    const Vec3 s = tr.localScale();
    tr.SetLocalScale(s + (Vec3(target) - s) * t);
  };
  approach(transform(), onFocus ? 1.1f : 1.0f);
  Transform* text = transform().Find("UI/Text");
  if (!text) throw MissingReference("the box has no child \"UI\" with a child \"Text\"");
  approach(*text, onFocus ? 1.4f : 1.0f);
}

void UX_YesOrNo_MsgBoxController::ungaze() {
  if (!onFocus) return;
  log().Info("ungaze");
  onFocus = false;
  resetYes();
}

void UX_YesOrNo_MsgBoxController::resetYes() {
  gotYes = false;
  std::fill(headRotation.begin(), headRotation.end(), Vec3(0));
}

void UX_YesOrNo_MsgBoxController::checkHeadGesture() {
  if (!SettingsFit()) return;
  const Vec3 euler = Head(engine()).eulerAngles();
  const Vec3 sample(Pitch(euler), euler.y, euler.z);
  log().Info(fmt::Float(sample.x));

  // Shift toward the front, finding the highest and lowest of the shifted samples; the
  // earliest position wins a tie, and the new sample takes no part.
  std::vector<Vec3>& h = headRotation;
  const auto n = static_cast<std::size_t>(checkLength);
  std::size_t hi = 0, lo = 0;
  for (std::size_t j = 1; j < n; ++j) {
    h[j - 1] = h[j];
    if (h[j - 1].x > h[hi].x) hi = j - 1;
    if (h[j - 1].x < h[lo].x) lo = j - 1;
  }
  h[n - 1] = sample;

  const auto hiAt = static_cast<int>(hi);
  if (!(check1T < hiAt && hiAt < check3T)) return;
  log().Info("+++");
  if (!(h[hi].x - h[lo].x > range)) return;
  log().Info("+++ +++");
  float first = 0, last = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(check1T); ++k) first += h[k].x;
  for (std::size_t k = static_cast<std::size_t>(check3T); k < n; ++k) last += h[k].x;
  // Both parts divide by check1T, as the default window's equal parts do.
  const float a = first / static_cast<float>(check1T);
  const float b = last / static_cast<float>(check1T);
  if (!(std::abs(a - b) < 0.3f)) return;
  log().Info("+++ +++ +++");

  log().Info("min: " + fmt::Float(h[lo].x));
  log().Info("max: " + fmt::Float(h[hi].x));
  std::string line;
  for (const Vec3& s : h) line += fmt::Int(std::lrint(s.x * 10)) + ", ";
  log().Info(line);
  gotYes = true;
  gameObject().SetActive(false);
}

void UX_YesOrNo_MsgBoxController::setPosition(float /*diffX*/, float diffY, float diffZ) {
  const Transform& head = Head(engine());
  const Vec3 euler = head.eulerAngles();
  transform().SetRotation(math::Euler(euler.x, euler.y, 0));
  transform().SetPosition(head.position() + head.forward() * diffZ + Vec3(0, diffY, 0));
}

}  // namespace arhome::interaction
