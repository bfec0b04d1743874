/*
 * Turns pointer events into eased tweens on the card and the objects linked to it, nearly all
 * lasting kMorph seconds. Enter and exit run matching sets of tweens toward the hover and rest
 * targets, sharing Highlight and FadeBackgrounds so that both directions touch the same objects.
 * Hovered and Clickdown connect the events to Update, which decides from them whether to lean the
 * card in a frame. Start has to run before the handlers, which play their sounds through the audio
 * source it looks up.
 */
#include "widgets/cards/hovertemplate_button_v2.h"

#include "interaction/laser/bright_laser_reticle.h"
#include "platform/media/media.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

namespace {

constexpr float kMorph = 1;  // seconds of every morph tween
constexpr float kVolume = 0.9f;

// Throws rather than returning null, so callers can use the result at once; the message names the
// object that lacks the component.
RectTransform& RectOf(const GameObject& o) {
  auto* r = o.GetComponent<RectTransform>();
  if (!r) throw MissingReference("no RectTransform on \"" + o.name() + "\"");
  return *r;
}

}  // namespace

void HovertemplateButtonV2::Start() {
  RecordStart();
  // The previews begin on the card itself, the same spot OnPointerExit sends them back to, so the
  // first hover also flies them out from the card.
  for (const auto& p : Preview) p->transform().SetPosition(transform().position());
  icon_sound = GetComponent<AudioSource>();
  click_sound = GetComponent<AudioSource>();
}

void HovertemplateButtonV2::Lean(xr::ControllerAnchor anchor) {
  LeanToward(FindReticle<interaction::BrightLaserReticle>(engine(), anchor));
}

void HovertemplateButtonV2::Highlight(Color main, Vec3 scale, Color second) {
  StartHighlight(engine().Service<TweenEngine>(), HoverMain, main, scale);
  // These colours switch at once, because SetColor takes no duration.
  for (const auto& o : HoverSecond) GraphicOn(*o).SetColor(second);
}

void HovertemplateButtonV2::FadeBackgrounds(float smartAlpha) {
  for (const auto& o : SmartBg) OutExpo(tween::Fade(GraphicOn(*o), smartAlpha, kMorph));
  for (const auto& o : OtherBg) OutExpo(tween::Fade(GraphicOn(*o), 0, kMorph));
}

void HovertemplateButtonV2::Update() {
  // Without the Clickdown test, a new lean would start each frame during the 0.3 s squeeze begun
  // by OnPointerDown.
  if (Hovered && !Clickdown) Lean(xr::ControllerAnchor::GazePoseTrackerAnchor);
}

void HovertemplateButtonV2::OnPointerEnter(const PointerEventData&) {
  // From here on Update leans the card, and a linked SmartAngleCard starts no further scale
  // tweens.
  Hovered = true;
  icon_sound->PlayOneShot(hoversound, kVolume);
  auto& tweens = engine().Service<TweenEngine>();
  for (const auto& o : MorphContent) OutExpo(tween::Size(RectOf(*o), kMorphHoverSize, kMorph));
  OutExpo(tweens.LocalPosition(Profile->transform(), kProfileHoverPos, kMorph));
  for (const auto& o : MorphTitle) {
    OutExpo(tweens.LocalPosition(o->transform(), kTitleHoverPos, kMorph));
    OutExpo(tween::Size(RectOf(*o), kTitleHoverSize, kMorph));
  }
  OutExpo(tween::Color(GraphicOn(*ContentColorBG), SmartColor, kMorph));
  Highlight(hovermaincolor, hoverscale, hoversecondcolor);
  FadeBackgrounds(1);
  // Read once on entry, so a preview point that moves later does not redirect a flight already
  // started.
  const Vec3 out = PreviewPos->position();
  for (const auto& p : Preview) {
    OutExpo(tweens.Position(p->transform(), out, kMorph));
    OutExpo(tweens.LocalScale(p->transform(), Vec3(1), kMorph));
  }
}

void HovertemplateButtonV2::OnPointerExit(const PointerEventData&) {
  // Clickdown is left alone: a press dragged off the card is ended by OnPointerUp, which picks its
  // branch by Hovered.
  Hovered = false;
  auto& tweens = engine().Service<TweenEngine>();
  OutExpo(tween::Color(GraphicOn(*ContentColorBG), DefaultSmartColor, kMorph));
  Rest();
  for (const auto& o : MorphContent) OutExpo(tween::Size(RectOf(*o), kMorphRestSize, kMorph));
  OutExpo(tweens.LocalPosition(Profile->transform(), kProfileRestPos, kMorph));
  for (const auto& o : MorphTitle) {
    OutExpo(tweens.LocalPosition(o->transform(), kTitleRestPos, kMorph));
    OutExpo(tween::Size(RectOf(*o), kTitleRestSize, kMorph));
  }
  Highlight(defaultmaincolor, defaultscale, defaultsecondcolor);
  FadeBackgrounds(0);
  // Taken from the card's present position, not a recorded one, so the previews return to where
  // the card is now.
  const Vec3 home = transform().position();
  for (const auto& p : Preview) {
    OutExpo(tweens.Position(p->transform(), home, kMorph));
    // Scale 0 hides the previews while their objects stay active, so the next enter only has to
    // scale them back to 1.
    OutExpo(tweens.LocalScale(p->transform(), Vec3(0), kMorph));
  }
}

void HovertemplateButtonV2::OnPointerDown(const PointerEventData&) {
  log().Info("click on");
  auto& tweens = engine().Service<TweenEngine>();
  Transform& card = transform();
  Transform& mask = Second_move->transform();
  // This has to come before the two scale tweens below, or it would act on them as well.
  StopBoth(tweens, card, mask);
  // A deeper squeeze than the other cards', and no step back.
  OutExpo(tweens.LocalScale(card, startScale * ratio_1 * 0.8f, 0.3f));
  // The targets come from the start scales, not the present ones, so repeated presses do not
  // compound: with ratio_2 at 1 the mask goes to 0.95 of its start scale.
  OutExpo(tweens.LocalScale(mask, startMaskScale * ratio_2 * 0.95f, 0.3f));
  click_sound->PlayOneShot(clicksound, kVolume);
  Clickdown = true;
}

void HovertemplateButtonV2::OnPointerUp(const PointerEventData&) {
  // Exit has already reversed the colours, sizes and previews, so only the pose is left to undo;
  // clearing Clickdown lets a later hover lean the card again.
  if (!Hovered) {
    log().Info("在外面！！！");
    Rest();
    Clickdown = false;
    return;
  }
  log().Info("在里面！！！");
  OutExpo(tween::Color(GraphicOn(*ContentColorBG), SmartColor, kMorph));
  // Clickdown is still true here, so Update stays idle until OnPointerClick clears it; this single
  // call sets the pose meanwhile, aimed by the right laser instead of the gaze.
  Lean(xr::ControllerAnchor::RightLaserAnchor);
  Highlight(hovermaincolor, hoverscale, hoversecondcolor);
  FadeBackgrounds(1);
}

void HovertemplateButtonV2::OnPointerClick(const PointerEventData&) {
  log().Info("clicked");
  Clickdown = false;
  for (const auto& o : MainContent) {
    // Activated before the fade starts, so that the rising alpha can be seen.
    o->SetActive(true);
    OutExpo(tween::Fade(GraphicBelow(*o), 1, kMorph));
  }
  for (const auto& o : OtherContent) {
    OutExpo(tween::Fade(GraphicBelow(*o), 0, kMorph));
    o->SetActive(false);
  }
}

}  // namespace arhome::widgets
