#include "widgets/panels/selecters.h"

#include <array>

#include "home/hue_controller.h"
#include "platform/core/engine.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"

namespace arhome::widgets {

namespace {

// ---------------------------------------------------------------- shared steps

constexpr float kHoverSeconds = 0.3f;
const Color kDimmed{0.6f, 0.6f, 0.6f, 1};
const Color kWhite{1, 1, 1, 1};

TweenEngine& Tweens(const Component& c) { return c.engine().Service<TweenEngine>(); }

// Child `n` of the tile as it is now.
Transform& Child(const Component& tile, int n) {
  Transform* t = tile.transform().GetChild(n);
  if (!t) throw MissingReference("\"" + tile.name() + "\" has no child " + std::to_string(n));
  return *t;
}

// The audio source on a speaker object; none when it carries none (the play says so).
Ref<AudioSource> SourceOf(const Ref<GameObject>& speaker) {
  return Ref<AudioSource>(speaker->GetComponent<AudioSource>());
}

// The sound starts again from its beginning.
void Play(const Ref<AudioSource>& source) { source->Play(); }

void FadeIn(CanvasGroup& group) {
  group.alpha = 0;
  tween::Fade(group, 1, kHoverSeconds);
}

// Closes the other panels, then shows the panel's children and the panel.
void OpenPanel(const std::vector<Ref<GameObject>>& close, const Ref<GameObject>& panel) {
  for (const Ref<GameObject>& o : close) o->SetActive(false);
  GameObject& p = *panel;
  // A copy: a child's enable step may add objects under the panel.
  const std::vector<Transform*> children = p.transform().children();
  for (Transform* child : children) child->gameObject().SetActive(true);
  p.SetActive(true);
}

// Jumps to the hover scale and dips to the rest scale and back (two yoyo loops of
// 0.1 s), so the tile ends enlarged, as the pointer is still on it.
void Punch(const Component& c, Transform& target, Vec3 hover, Vec3 rest) {
  target.SetLocalScale(hover);
  Tweens(c).LocalScale(target, rest, 0.1f).SetLoops(2, LoopType::Yoyo);
}

}  // namespace

// ---------------------------------------------------------------- SelecterContact

void SelecterContact::Start() {
  audioSource = SourceOf(Speaker);
  audioSourceHover = SourceOf(Speaker2);
}

void SelecterContact::OnPointerEnter(const PointerEventData&) {
  Play(audioSourceHover);
  Tweens(*this).LocalScale(transform(), Vec3(0.068f), kHoverSeconds);
  Tweens(*this).LocalRotation(Child(*this, 1), Vec3(0, -30, 0), kHoverSeconds);
}

void SelecterContact::OnPointerExit(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), Vec3(0.06f), kHoverSeconds);
  Tweens(*this).LocalRotation(Child(*this, 1), Vec3(0), kHoverSeconds);
}

void SelecterContact::OnPointerDown(const PointerEventData&) {
  Play(audioSource);
  FadeIn(*canvasGroup);
  OpenPanel(gameObjectList, A00);
  Punch(*this, transform(), Vec3(0.068f), Vec3(0.06f));
}

// ---------------------------------------------------------------- SelecterHomeBG

void SelecterHomeBG::Start() { audioSource = SourceOf(Speaker); }

void SelecterHomeBG::OnPointerEnter(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), hoverScale, kHoverSeconds);
  Play(audioSource);
  // The children's sizes fit the models they hold, which are authored at those scales.
  switch (index) {
    case 1:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(2400, -2400, -2400), kHoverSeconds);
      break;
    case 4:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(7), kHoverSeconds);
      break;
    case 5:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(1), kHoverSeconds);
      break;
    default:
      break;
  }
}

void SelecterHomeBG::OnPointerExit(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), oriScale, kHoverSeconds);
  if (index == 1 || index == 4 || index == 5) Tweens(*this).LocalScale(Child(*this, 0), Vec3(0), kHoverSeconds);
}

void SelecterHomeBG::OnPointerDown(const PointerEventData&) {
  if (index != 0) return;
  // The wiggle: upright at once, then three swings of 0.8 degrees out and back on real
  // time, ending where it started.
  Transform& t = transform();
  Tweens(*this).LocalRotation(t, Vec3(0), 0);
  Tweens(*this)
      .RotateBy(t, Vec3(0, 0, 0.8f), 0.08f, /*local=*/true)
      .SetLoops(6, LoopType::Yoyo)
      .SetEase(Ease::InOutQuad)
      .SetUpdate(true);
}

// ---------------------------------------------------------------- SelecterLight

void SelecterLight::Start() {
  audioSource = SourceOf(Speaker);
  audioSourceHover = SourceOf(Speaker2);
}

void SelecterLight::OnPointerEnter(const PointerEventData&) {
  Play(audioSourceHover);
  Child(*this, 0).gameObject().SetActive(true);
  if (canvasGroup) FadeIn(*canvasGroup);
}

void SelecterLight::OnPointerExit(const PointerEventData&) {
  Child(*this, 0).gameObject().SetActive(false);
  if (canvasGroup) {
    canvasGroup->alpha = 1;
    tween::Fade(*canvasGroup, 0, kHoverSeconds);
  }
}

// ---------------------------------------------------------------- SelecterMarker

void SelecterMarker::Start() { audioSource = SourceOf(Speaker); }

void SelecterMarker::OnPointerDown(const PointerEventData&) {
  Play(audioSource);
  NextScene();
}

void SelecterMarker::NextScene() {
  // Checked before anything changes, so that a short list leaves the shown scene as it was.
  const std::size_t n = tatleSecen.size();
  if (n == 0) throw MissingReference("tatleSecen of \"" + name() + "\" is empty");
  if (tatleButton.size() < n || Text.size() < n)
    throw MissingReference("\"" + name() + "\" has " + std::to_string(n) + " scenes but " +
                           std::to_string(tatleButton.size()) + " buttons and " + std::to_string(Text.size()) +
                           " titles");
  const int next = activeSecen > static_cast<int>(n) - 2 ? 0 : activeSecen + 1;
  if (next < 0) throw MissingReference("\"" + name() + "\" has no scene " + std::to_string(next));
  activeSecen = next;
  for (std::size_t i = 0; i < n; ++i) {
    tatleSecen[i]->SetActive(false);
    tatleButton[i]->SetActive(false);
  }
  const auto shown = static_cast<std::size_t>(activeSecen);
  tatleSecen[shown]->SetActive(true);
  tatleButton[shown]->SetActive(true);
  titleLabel->SetText(Text[shown]);
}

// ---------------------------------------------------------------- SelecterTableHome

namespace {

// The light table: which icon, pressed while which second-level content is current
// (3 launcher, 4 social), sends which hue and records which item of that content's list.
struct LightRow {
  int secondeimageid;
  const char* name;
  int hue;
  std::size_t item;
};
constexpr std::array<LightRow, 6> kLightTable{{
    {3, "ContactICON", 12000, 0},
    {3, "WeatherICON", 37000, 1},
    {3, "CalenderICON", 26800, 2},
    {4, "1", 0, 0},
    {4, "2", 48000, 1},
    {4, "3", 27000, 2},
}};

const LightRow* FindLightRow(int secondeimageid, const std::string& tileName) {
  for (const LightRow& row : kLightTable)
    if (row.secondeimageid == secondeimageid && tileName == row.name) return &row;
  return nullptr;
}

}  // namespace

void SelecterTableHome::Start() {
  audioSource = SourceOf(Speaker);
  audioSourceHover = SourceOf(Speaker2);
}

void SelecterTableHome::OnPointerEnter(const PointerEventData&) {
  Play(audioSourceHover);
  Transform& icon = Child(*this, 0);
  Tweens(*this).LocalScale(icon, hoverScale, 0.2f);
  Tweens(*this)
      .LocalPositionAxis(icon, 1, static_cast<float>(SharkPos), 0.8f)
      .SetLoops(-1, LoopType::Yoyo)
      .SetEase(Ease::InOutQuad);
}

void SelecterTableHome::OnPointerExit(const PointerEventData&) {
  Transform& icon = Child(*this, 0);
  // The bob loops for ever: it ends here, where it stands.
  Tweens(*this).Kill(&icon);
  Tweens(*this).LocalScale(icon, oriScale, kHoverSeconds);
  Tweens(*this).LocalPositionAxis(icon, 1, static_cast<float>(OriPos), 1);
}

void SelecterTableHome::OnPointerDown(const PointerEventData&) {
  SetLights();
  Play(audioSource);
  if (canvasGroup) FadeIn(*canvasGroup);
  OpenPanel(gameObjectList, A00);
  Punch(*this, Child(*this, 0), hoverScale, oriScale);
}

void SelecterTableHome::SetLights() {
  home::HueController& lights = *hueController;
  const LightRow* row = FindLightRow(lights.secondeimageid, name());
  // No row, no send: the light keeps the colour of the content it shows.
  if (!row) return;
  const bool social = row->secondeimageid == 4;
  const std::vector<Ref<GameObject>>& items = social ? lights.SNS : lights.LAUNCHER;
  if (row->item >= items.size())
    throw MissingReference(std::string(social ? "SNS" : "LAUNCHER") + " of the light controller has no item " +
                           std::to_string(row->item) + " (it holds " + std::to_string(items.size()) + ")");
  (social ? lights.lastsnsshowobj : lights.lastlauchershowobj) = items[row->item];
  lights.hue = row->hue;
  lights.saturation = 254;
  lights.brightness = 254;
  lights.SendToEveryLight(lights.hue, lights.saturation, lights.brightness);
}

// ---------------------------------------------------------------- SelecterWorkWindows

void SelecterWorkWindows::Start() {
  audioSource = SourceOf(Speaker);
  if (index == 1) videoPlayer = Ref<VideoPlayer>(Child(*this, 0).gameObject().GetComponent<VideoPlayer>());
}

void SelecterWorkWindows::OnPointerEnter(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), hoverScale, kHoverSeconds);
  Play(audioSource);
  switch (index) {
    case 0:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(0.4f), kHoverSeconds);
      tween::Color(*image, kDimmed, kHoverSeconds);
      break;
    case 1:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(2400, -2400, -2400), kHoverSeconds);
      tween::Color(*image, kDimmed, kHoverSeconds);
      videoPlayer->Play();
      break;
    case 4:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(7), kHoverSeconds);
      tween::Color(*image, kDimmed, kHoverSeconds);
      break;
    case 5: {
      Transform& shown = Child(*this, 0);
      shown.gameObject().SetActive(true);
      Tweens(*this).LocalScale(shown, Vec3(1), kHoverSeconds);
      break;
    }
    default:
      break;
  }
}

void SelecterWorkWindows::OnPointerExit(const PointerEventData&) {
  Tweens(*this).LocalScale(transform(), oriScale, kHoverSeconds);
  switch (index) {
    case 0:
    case 4:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(0), kHoverSeconds);
      tween::Color(*image, kWhite, kHoverSeconds);
      break;
    case 1:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(0), kHoverSeconds);
      tween::Color(*image, kWhite, kHoverSeconds);
      videoPlayer->Pause();
      break;
    case 5:
      Tweens(*this).LocalScale(Child(*this, 0), Vec3(0), kHoverSeconds);
      // Hidden once it has shrunk. A pointer that comes back meanwhile shows it again,
      // and this hide still follows when its time is up.
      Invoke([this] { SetActive(); }, kHoverSeconds);
      break;
    default:
      break;
  }
}

void SelecterWorkWindows::SetActive() { Child(*this, 0).gameObject().SetActive(false); }

}  // namespace arhome::widgets
