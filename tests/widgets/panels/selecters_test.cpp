/*
 * Drives pointer-operated tile components through an engine stepped by hand and compares their
 * hover, exit and press reactions with values worked out here from the easing formulas. A test
 * builds a small scene, aims a laser from the origin at a tile, steps frames and reads back
 * transforms, colours, alphas, played sounds and error lines. A new aim or button state takes
 * effect in the next stepped frame, so a press is preceded by at least one step with the laser
 * already on the tile. That first step also counts as one whole dt of any tween it starts, which
 * the frame arithmetic below relies on. The table icon's light tests run against an emulated light
 * bridge and wait for its requests, since these finish some frames after the press.
 */
#include "widgets/panels/selecters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "home/hue_controller.h"
#include "platform/io/files.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "sim/home_scene.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using widgets::SelecterContact;
using widgets::SelecterHomeBG;
using widgets::SelecterLight;
using widgets::SelecterMarker;
using widgets::SelecterTableHome;
using widgets::SelecterWorkWindows;

// ---------------------------------------------------------------- worked values
// The eases written out (out-quad, the default, is in frame_rates.h): in-out-quad is
// 2t² up to the middle and 1 − (2 − 2t)²/2 after it.
float InOutQuad(double t) {
  // Also catches a t a hair above 1, which Yoyo can pass in when its rounding margin makes 1 - t
  // overshoot.
  if (t >= 1) return 1;
  // For example t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875,
  // the mirror image of the first.
  return static_cast<float>(t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2);
}

// The weight is already eased by the caller; w = 0 gives `from` and w = 1 gives `to`.
Vec3 Along(Vec3 from, Vec3 to, float w) { return from + (to - from) * w; }
float Along(float from, float to, float w) { return from + (to - from) * w; }

// The weight of a yoyo tween of `loopSeconds` per loop after `elapsed`: forward in even
// loops, backward in odd ones.
float Yoyo(double elapsed, double loopSeconds, float (*ease)(double)) {
  // The small margin puts an elapsed time that rounding left just under a whole loop into the next
  // loop. With 0.1 s loops, 0.12 s is loop 1 with t = 0.2; that loop is odd, so the weight is
  // ease(0.8), which is 0.96 for out-quad.
  const double loops = std::floor(elapsed / loopSeconds + 1e-9);
  const double t = elapsed / loopSeconds - loops;
  return ease(static_cast<long long>(loops) % 2 == 0 ? t : 1 - t);
}

constexpr float kTol = 1e-6f;

// Compares axis by axis, so a failure names the axis as well as the frame passed in `what`.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// ---------------------------------------------------------------- the scene
// The wearer's laser starts at the origin; each tile stands 2 m ahead, on its own
// line of sight, with a box collider the size of its scale.

template <class Base>
class TileSceneOn : public XrFixtureOn<Base> {
 protected:
  using XrFixtureOn<Base>::engine;
  using XrFixtureOn<Base>::PointLaser;

  // The engine creates the object and the tests work with a reference to it; without a parent it
  // is a root object.
  GameObject& Object(const std::string& name, Transform* parent = nullptr) { return engine.CreateObject(name, parent); }
  GameObject& Tile(const std::string& name, Vec3 at, Vec3 scale) {
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    o.template AddComponent<BoxCollider>();
    return o;
  }
  // A speaker object with its sound, and the source that plays it.
  Ref<GameObject> Speaker(const std::string& name, Ref<AudioSource>* source) {
    // The source is handed out through the pointer so that a test can count its plays, while the
    // returned object is what a tile's speaker field takes.
    GameObject& o = Object(name);
    auto& s = o.template AddComponent<AudioSource>();
    s.clip = AudioClip::Sine(name, 880, 0.1f);
    *source = Ref<AudioSource>(s);
    return Ref<GameObject>(o);
  }
  // A panel, hidden, with two hidden children.
  Ref<GameObject> Panel(const std::string& name) {
    GameObject& p = Object(name);
    // The children are switched off one by one, besides the panel itself, because activeSelf is
    // each object's own flag: a press that showed just the panel would leave these two false.
    for (const char* child : {"List", "Card"}) Object(name + child, &p.transform()).SetActive(false);
    p.SetActive(false);
    return Ref<GameObject>(p);
  }

  void AimAt(const GameObject& o) { PointLaser(Vec3(0), o.transform().position()); }
  // Almost straight up, well clear of the tiles, which stand ahead on the z axis. As with AimAt,
  // tiles notice in the next stepped frame.
  void AimAway() { PointLaser(Vec3(0), {0, 10, 0.5f}); }

  // Tests compare the whole list, so an unexpected extra error line fails them just as a missing
  // or differently worded one does.
  std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const LogEntry& e : engine.log().Entries())
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

// Tiles driven at a headset's frame rate (the row's).
class Tiles : public TileSceneOn<EngineFixture>, public ::testing::WithParamInterface<FrameRate> {
 protected:
  double dt() const { return GetParam().dt; }
  void Frames(int n) { Step(n, dt()); }
  // Frames until a tween of `seconds` started in the first of them has run to its end.
  int FramesFor(double seconds) const { return static_cast<int>(std::ceil(seconds / dt() - 1e-6)); }
};

// ---------------------------------------------------------------- contact tile

struct ContactTile {
  Ref<SelecterContact> tile;
  Ref<AudioSource> click, hover;
  Ref<GameObject> panel, other;
  Ref<CanvasGroup> group;
};

class ContactTiles : public Tiles {
 protected:
  // Child order matters: the hover turns child 1, so "Frame" is created first to take index 0 and
  // "Card" second. The other panel is left as created, not hidden, so that a press can be seen to
  // hide it.
  ContactTile Build() {
    ContactTile c;
    GameObject& o = Tile("Contact", {0, 0, 2}, Vec3(0.06f));
    Object("Frame", &o.transform());
    Object("Card", &o.transform());
    c.tile = Ref<SelecterContact>(o.AddComponent<SelecterContact>());
    c.tile->Speaker = Speaker("Click", &c.click);
    c.tile->Speaker2 = Speaker("Hover", &c.hover);
    c.panel = Panel("ContactPanel");
    c.group = Ref<CanvasGroup>(c.panel->AddComponent<CanvasGroup>());
    c.tile->A00 = c.panel;
    c.tile->canvasGroup = c.group;
    c.other = Ref<GameObject>(Object("WeatherPanel"));
    c.tile->gameObjectList = {c.other};
    return c;
  }
  // Takes the signed difference from 0, so that a turn of -30 degrees compares as -30 even where
  // the Euler angle reads 330.
  static float Yaw(const Transform& t) { return math::DeltaAngle(0, t.localEulerAngles().y); }
};

TEST_P(ContactTiles, HoverGrowsAndTurnsAndLeavingMidwayReturnsExactlyToRest) {
  ContactTile c = Build();
  Transform& tile = c.tile->transform();
  Transform& card = *tile.GetChild(1);
  const Vec3 rest(0.06f), hover(0.068f);

  AimAt(c.tile->gameObject());
  const int hovered = 6;  // leaves well before the 0.3 s tweens end
  for (int k = 1; k <= hovered; ++k) {
    Frames(1);
    // The k-th frame has already advanced the tween by k * dt. At 90 Hz, frame 6 is at 0.0667 /
    // 0.3 = 0.222, a weight of 0.395, which makes the scale about 0.0632 and the yaw about -11.9
    // degrees.
    const float w = OutQuad(k * dt() / 0.3);
    ExpectNear(tile.localScale(), Along(rest, hover, w), kTol, "hover frame " + std::to_string(k));
    EXPECT_NEAR(Yaw(card), -30 * w, 1e-3f) << "hover frame " << k;
  }
  ASSERT_EQ(c.hover->plays().size(), 1u);
  EXPECT_TRUE(c.click->plays().empty());

  // The exit's tweens start from what the hover's write in the exit frame, and, started
  // later, they write last in every frame after it.
  AimAway();
  // One frame more than was hovered, because the hover tweens still advance in the frame that
  // notices the exit, and the exit tweens take their start values after that write. At 90 Hz this
  // is 7 frames, a weight of 0.451 and a yaw of about -13.5 degrees.
  const float left = OutQuad((hovered + 1) * dt() / 0.3);
  const Vec3 scaleLeft = Along(rest, hover, left);
  const float yawLeft = -30 * left;
  const int frames = FramesFor(0.3);
  for (int j = 1; j <= frames; ++j) {
    Frames(1);
    const float w = OutQuad(j * dt() / 0.3);
    ExpectNear(tile.localScale(), Along(scaleLeft, rest, w), kTol, "exit frame " + std::to_string(j));
    EXPECT_NEAR(Yaw(card), Along(yawLeft, 0.0f, w), 1e-3f) << "exit frame " << j;
  }
  // Exact comparison, with no tolerance: the end of a tween has to land on its target value
  // itself, or repeated hovers could let the tile drift.
  EXPECT_EQ(tile.localScale(), rest);
  EXPECT_EQ(card.localRotation(), Quat(1, 0, 0, 0));
  // Idle frames after the exit tweens have ended, to show that no leftover hover tween writes to
  // the tile again.
  Frames(30);
  EXPECT_EQ(tile.localScale(), rest);
  EXPECT_EQ(card.localRotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(c.hover->plays().size(), 1u) << "no sound on leaving";
}

TEST_P(ContactTiles, PressPlaysTheClickFadesInOpensThePanelAndPunchesBackToTheHoverSize) {
  ContactTile c = Build();
  Transform& tile = c.tile->transform();
  // A start value that is neither 0 nor 1 shows that the fade jumps to 0 first; a fade from the
  // current alpha would be above 0.5 in its first frame.
  c.group->alpha = 0.5f;
  AimAt(c.tile->gameObject());
  // Lets the hover growth finish before the press, so that from here on the punch alone moves the
  // scale and its expected values can start from 0.068.
  Frames(FramesFor(0.3) + 5);
  ASSERT_EQ(tile.localScale(), Vec3(0.068f));

  Press();
  const int frames = FramesFor(0.3);
  for (int j = 1; j <= frames; ++j) {
    Frames(1);
    const double e = j * dt();
    if (j == 1) {
      ASSERT_EQ(c.click->plays().size(), 1u);
      // The click is played as the source's own clip rather than as a one-shot, and the press does
      // not repeat the hover sound.
      EXPECT_FALSE(c.click->plays()[0].oneShot);
      EXPECT_EQ(c.hover->plays().size(), 1u);
      EXPECT_FALSE(c.other->activeSelf());
      EXPECT_TRUE(c.panel->activeSelf());
      for (Transform* child : c.panel->transform().children()) EXPECT_TRUE(child->gameObject().activeSelf());
    }
    // From 0 at once to 1 in 0.3 s.
    EXPECT_NEAR(c.group->alpha, OutQuad(e / 0.3), kTol) << "frame " << j;
    // From 0.068 down to 0.06 in 0.1 s and back up in another.
    const float w = e >= 0.2 - 1e-9 ? 0 : Yoyo(e, 0.1, OutQuad);
    // The punch is two loops of 0.1 s. At 0.05 s the out-quad weight is 0.75 and the scale 0.068 -
    // 0.008 * 0.75 = 0.062; at 0.15 s the loop runs backward through the same 0.062. From 0.2 s on
    // the weight is held at 0, the hover size.
    EXPECT_NEAR(tile.localScale().x, Along(0.068f, 0.06f, w), kTol) << "frame " << j;
  }
  EXPECT_EQ(c.group->alpha, 1.0f);
  EXPECT_EQ(tile.localScale(), Vec3(0.068f)) << "the punch ends at the hover size";

  // The press has done all the work by now, so releasing on the tile must neither play the sound
  // again nor start another punch.
  Release();
  Frames(10);
  EXPECT_EQ(c.click->plays().size(), 1u) << "the click itself does nothing";
  EXPECT_EQ(tile.localScale(), Vec3(0.068f));
}

// Each test of the class runs once for every row of kFrameRates, so expected values have to be
// computed from dt() and not written for one rate.
INSTANTIATE_TEST_SUITE_P(Rates, ContactTiles, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- table icon: hover

class TableIconHover : public Tiles {
 protected:
  // Both are local heights of the icon child: it rests at 0 and bobs up to 20.
  static constexpr int kOriPos = 0, kSharkPos = 20;
  static inline const Vec3 kOri{1}, kHover{1.25f};

  // The icon gets a local x of 3 so that a bob which wrote the whole position, and not just the
  // height, would show. No panel or canvas group is set, since these tests never press.
  Ref<SelecterTableHome> Build() {
    GameObject& o = Tile("WeatherICON", {0, 0, 2}, Vec3(0.1f));
    GameObject& icon = Object("Icon", &o.transform());
    icon.transform().SetLocalPosition({3, kOriPos, 0});
    icon.transform().SetLocalScale(kOri);
    auto& t = o.AddComponent<SelecterTableHome>();
    Ref<AudioSource> click, hover;
    t.Speaker = Speaker("Click", &click);
    t.Speaker2 = Speaker("Hover", &hover);
    t.oriScale = kOri;
    t.hoverScale = kHover;
    t.SharkPos = kSharkPos;
    t.OriPos = kOriPos;
    return Ref<SelecterTableHome>(t);
  }
};

TEST_P(TableIconHover, BobsWhileHoveredAndLeavingStopsTheBobAndReturnsExactlyToRest) {
  Ref<SelecterTableHome> t = Build();
  Transform& icon = *t->transform().GetChild(0);
  AimAt(t->gameObject());
  // Hovered for a little over a second: up in 0.8 s, then on its way down again.
  const int hovered = static_cast<int>(std::lround(1.1 / dt()));
  // Growth ends after 0.2 s while the bob goes on in 0.8 s loops. At 1.1 s the bob is in loop 1
  // with t = 0.375, so the weight is InOutQuad(0.625) = 0.719 and the height about 14.4.
  for (int k = 1; k <= hovered; ++k) {
    Frames(1);
    const double e = k * dt();
    const float grow = e >= 0.2 - 1e-9 ? 1 : OutQuad(e / 0.2);
    ExpectNear(icon.localScale(), Along(kOri, kHover, grow), kTol, "hover frame " + std::to_string(k));
    EXPECT_NEAR(icon.localPosition().y, kSharkPos * Yoyo(e, 0.8, InOutQuad), 1e-4f) << "hover frame " << k;
    EXPECT_EQ(icon.localPosition().x, 3) << "only the height bobs";
  }
  EXPECT_EQ(icon.localScale(), kHover);

  // The bob is stopped where it stands; the way back starts from there.
  const float height = icon.localPosition().y;
  // Guards the rest of the test: from a height near 0 the way back would be too short to tell a
  // return from a jump. The start is the last hovered frame's height, with no extra frame added,
  // unlike the contact tile's exit, where the hover tweens write once more.
  ASSERT_GT(height, 5);
  AimAway();
  // The height takes a full second to return and the scale 0.3 s, so the loop covers the longer
  // one and holds the shrink at its end value meanwhile.
  const int frames = FramesFor(1);
  for (int j = 1; j <= frames; ++j) {
    Frames(1);
    const double e = j * dt();
    EXPECT_NEAR(icon.localPosition().y, Along(height, kOriPos, OutQuad(e)), 1e-4f) << "exit frame " << j;
    const float shrink = e >= 0.3 - 1e-9 ? 1 : OutQuad(e / 0.3);
    ExpectNear(icon.localScale(), Along(kHover, kOri, shrink), kTol, "exit frame " + std::to_string(j));
  }
  EXPECT_EQ(icon.localPosition(), Vec3(3, kOriPos, 0));
  EXPECT_EQ(icon.localScale(), kOri);
  // Two seconds are more than two bob loops, enough for a bob that survived the exit to move the
  // icon.
  Frames(static_cast<int>(2 / dt()));
  EXPECT_EQ(icon.localPosition(), Vec3(3, kOriPos, 0)) << "the bob does not come back";
}

INSTANTIATE_TEST_SUITE_P(Rates, TableIconHover, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- table icon: the lights

class TableIcons : public TileSceneOn<BridgeFixture> {
 protected:
  // Load's default list and the ids expected by the press tests repeat these three numbers, so
  // they have to change together.
  TableIcons() { bridgeLights = {2, 4, 7}; }

  // The home content on the loopback bridge with `lightids`, and one table icon called
  // `iconName`; waits for the controller's start-up sends and forgets them.
  void Load(const std::string& iconName, const std::vector<int>& lightids = {2, 4, 7}) {
    // Joins the ids with commas, so {2, 4, 7} becomes 2,4,7 and an empty list leaves an empty JSON
    // array.
    std::string ids;
    for (int id : lightids) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is loaded.
    std::ofstream(PathJoin(dataDir, "housepos.json"), std::ios::binary)
        << R"({"offset":{"x":1.3,"y":0.0,"z":0.0},"lightids":[)" << ids << "]"
        << R"(,"startlightstrenth":35000,"brightless":178,"isstartthirdeye":false,"hueip":")" << bridge().address()
        << R"(","huekey":")" << bridgeKey << R"("})";
    // The name is captured by value, so the builder does not depend on how long Load's parameter
    // lives.
    engine.RegisterScene("TableIcons", [this, iconName](Engine&) { Build(iconName); });
    engine.LoadScene("TableIcons");
    AimAway();
    // The gaze away from the icon, which is no light-sensing area of the slider.
    driver().SetHeadPose(Vec3(0), math::LookRotation({0, 0, -1}));
    Step();
    // The controller sends once per configured light at its start. With no lights the wait below
    // is satisfied at once.
    startSends = lightids.size();
    // A failed ASSERT returns from Load alone and not from the test, which is why callers wrap
    // Load in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(StepUntil([&] { return Finished() >= startSends; }));
    // Has to come after the wait; a start-up request still under way would otherwise be counted as
    // one caused by the press. The log cannot be cleared the same way here, so its length is kept
    // as a mark for SentIds.
    bridge().ClearRequests();
    m_mark = engine.log().Entries().size();
  }

  void Build(const std::string& iconName) {
    // Built first, because the icon below is given this scene's light controller.
    home = sim::BuildHomeScene(engine);
    GameObject& o = Tile(iconName, {0, 0, 2}, Vec3(0.1f));
    Object("Icon", &o.transform()).transform().SetLocalScale(kOri);
    icon = Ref<SelecterTableHome>(o.AddComponent<SelecterTableHome>());
    icon->Speaker = Speaker("Click", &click);
    icon->Speaker2 = Speaker("Hover", &hover);
    icon->oriScale = kOri;
    icon->hoverScale = kHover;
    icon->hueController = home.controller;
    panel = Panel("IconPanel");
    icon->A00 = panel;
    icon->canvasGroup = Ref<CanvasGroup>(panel->AddComponent<CanvasGroup>());
    other = Ref<GameObject>(Object("OtherPanel"));
    icon->gameObjectList = {other};
  }

  // The first step enters the icon and starts its hover; the second delivers the press. On return
  // exactly one frame of the press has run, which is what the range checks in
  // ExpectTheRestOfThePress count on.
  void PressIcon() {
    AimAt(icon->gameObject());
    Step();
    Press();
    Step();
  }

  // Counts successes and failures alike, so that a wait ends when a send fails and the test then
  // reports what differs. It counts from the start of the log, not from the mark, so callers add
  // startSends to the number they expect.
  std::size_t Finished() {
    std::size_t n = 0;
    for (const LogEntry& e : engine.log().Entries())
      if (e.text.starts_with("Hue request successful! Response: ") || e.text.starts_with("Error sending Hue request: "))
        ++n;
    return n;
  }
  // The light ids sent since Load, in call order, from the client's address lines.
  std::vector<int> SentIds() {
    std::vector<int> ids;
    // Starts at the mark left by Load, which skips the controller's own start-up sends.
    for (std::size_t i = m_mark; i < engine.log().Entries().size(); ++i) {
      const std::string& t = engine.log().Entries()[i].text;
      // The 8 is the length of "/lights/", and stoi stops at the first character that is not a
      // digit, so a line ending in "/lights/4/stateapiUrl" gives 4.
      if (t.ends_with("/stateapiUrl")) ids.push_back(std::stoi(t.substr(t.rfind("/lights/") + 8)));
    }
    return ids;
  }
  // Steps on until the bridge has seen a request or the frames run out, so a false result means
  // that none arrived in that many frames.
  bool AnyRequestWithin(int frames) {
    return StepUntil([&] { return bridge().RequestCount() > 0; }, frames);
  }
  // The rest of a press, which follows whether the icon set the lights or not.
  void ExpectTheRestOfThePress() {
    ASSERT_EQ(click->plays().size(), 1u);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    // One frame into the fade alpha is still small; staying at a start value of 1 would fail here.
    EXPECT_LT(panel->GetComponent<CanvasGroup>()->alpha, 0.5f) << "faded in from 0";
    const float s = icon->transform().GetChild(0)->localScale().x;
    EXPECT_TRUE(s < kHover.x && s > kOri.x) << "the punch dips from the hover size: " << s;
  }

  static inline const Vec3 kOri{1}, kHover{1.25f};
  std::size_t startSends = 0;  // the controller's own, at its start

  sim::HomeScene home;
  Ref<SelecterTableHome> icon;
  Ref<AudioSource> click, hover;
  Ref<GameObject> panel, other;
  std::size_t m_mark = 0;
};

// One table row: the controller's secondeimageid and the icon's name together select a hue and a
// list item. The sentinel for "no match" is -1 because 0 is a real hue, expected by the row for
// icon "1".
struct LightCase {
  const char* name;
  int secondeimageid;
  std::string iconName;
  int hue;      // -1: no row matches
  bool social;  // the item recorded is a social one
  std::size_t item;
};

class LightTable : public TableIcons, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightTable, APressSendsTheRowsHueToEveryLightInOrderOrChangesNoLight) {
  const LightCase& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(row.iconName));
  home::HueController& lights = *home.controller;
  // Set after Load, because the controller is created while the scene is being built.
  lights.secondeimageid = row.secondeimageid;
  const int hueBefore = lights.hue, satBefore = lights.saturation, briBefore = lights.brightness;
  PressIcon();
  ExpectTheRestOfThePress();

  // Without a matching row the controller must stay untouched, both item references included, and
  // no error may be logged, while the sound, panel and punch have already been checked as usual.
  if (row.hue < 0) {
    EXPECT_EQ(lights.hue, hueBefore);
    EXPECT_EQ(lights.saturation, satBefore);
    EXPECT_EQ(lights.brightness, briBefore);
    EXPECT_FALSE(lights.lastlauchershowobj);
    EXPECT_FALSE(lights.lastsnsshowobj);
    EXPECT_TRUE(SentIds().empty());
    EXPECT_FALSE(AnyRequestWithin(20));
    EXPECT_TRUE(ErrorLines().empty());
    return;
  }
  EXPECT_EQ(lights.hue, row.hue);
  EXPECT_EQ(lights.saturation, 254);
  EXPECT_EQ(lights.brightness, 254);
  const auto& items = row.social ? home.sns : home.launcher;
  EXPECT_TRUE((row.social ? lights.lastsnsshowobj : lights.lastlauchershowobj) == items[row.item]);
  // The other group's reference has to stay empty: a press records the item in its own group's
  // field alone.
  EXPECT_FALSE(row.social ? lights.lastlauchershowobj : lights.lastsnsshowobj);
  // Call order is read from the log right after the press. The bridge's requests are checked
  // further down for content alone, as the order in which they arrive is not asserted.
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4, 7}));
  // Waits both for the bridge to receive the three requests and for the client to log their
  // results, so that late error lines are caught by the check at the end.
  ASSERT_TRUE(StepUntil([&] { return bridge().RequestCount() >= 3 && Finished() >= startSends + 3; }));
  // The body is compared as text, so its spacing and key order count too. For hue 37000 it reads
  // {"on":true, "bri":254, "hue":37000, "sat":254}.
  const std::string body = R"({"on":true, "bri":254, "hue":)" + std::to_string(row.hue) + R"(, "sat":254})";
  for (const auto& r : bridge().Requests()) {
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.contentType, "application/json");
    EXPECT_EQ(r.body, body);
  }
  for (int id : {2, 4, 7})
    EXPECT_EQ(bridge().Lights().at(id), (sim::BridgeEmulator::LightState{true, 254, row.hue, 254})) << id;
  EXPECT_TRUE(ErrorLines().empty());
}

// Names match exactly, including the spelling CalenderICON: the rows with contactICON and
// CalendarICON expect no light change. A known name under the other secondeimageid does not match
// either, so ContactICON works with 3 and not with 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, LightTable,
    ::testing::Values(LightCase{"LauncherContact", 3, "ContactICON", 12000, false, 0},
                      LightCase{"LauncherWeather", 3, "WeatherICON", 37000, false, 1},
                      LightCase{"LauncherCalendar", 3, "CalenderICON", 26800, false, 2},
                      LightCase{"SocialOne", 4, "1", 0, true, 0}, LightCase{"SocialTwo", 4, "2", 48000, true, 1},
                      LightCase{"SocialThree", 4, "3", 27000, true, 2},
                      LightCase{"MovieContentSendsNothing", 5, "ContactICON", -1, false, 0},
                      LightCase{"LauncherIconWhileSocial", 4, "ContactICON", -1, false, 0},
                      LightCase{"SocialIconWhileLauncher", 3, "2", -1, false, 0},
                      LightCase{"OtherCaseIsAnotherName", 3, "contactICON", -1, false, 0},
                      LightCase{"CalendarSpeltRightIsAnotherName", 3, "CalendarICON", -1, false, 0},
                      LightCase{"UnknownIcon", 3, "ClockICON", -1, false, 0}),
    RowName());

// The empty id list means there is nothing to send to, yet the controller's hue, saturation,
// brightness and last item are still written, so those writes must not depend on having lights.
TEST_F(TableIcons, WithNoLightsAPressWritesTheFieldsAndTheItemAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Load("3", {}));
  home::HueController& lights = *home.controller;
  lights.secondeimageid = 4;
  PressIcon();
  ExpectTheRestOfThePress();
  EXPECT_EQ(lights.hue, 27000);
  EXPECT_EQ(lights.saturation, 254);
  EXPECT_EQ(lights.brightness, 254);
  EXPECT_TRUE(lights.lastsnsshowobj == home.sns[2]);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_FALSE(AnyRequestWithin(20));
}

// A row whose icon does match, but whose item list has been cut to `keep` entries, so that the
// item it needs is missing.
struct ShortListCase {
  const char* name;
  int secondeimageid;
  std::string iconName;
  bool social;
  std::size_t keep;  // items left in the list
  std::string error;
};

class ShortItemLists : public TableIcons, public ::testing::WithParamInterface<ShortListCase> {};

TEST_P(ShortItemLists, AreOneErrorLineAndChangeNoLight) {
  const ShortListCase& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(row.iconName));
  home::HueController& lights = *home.controller;
  lights.secondeimageid = row.secondeimageid;
  (row.social ? lights.SNS : lights.LAUNCHER).resize(row.keep);
  // Read before the press to show that the missing item is noticed before any field is written; a
  // hue set first would leave the controller half changed.
  const int hueBefore = lights.hue;
  PressIcon();
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{row.error}));
  EXPECT_EQ(lights.hue, hueBefore);
  EXPECT_FALSE(lights.lastlauchershowobj);
  EXPECT_FALSE(lights.lastsnsshowobj);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_FALSE(AnyRequestWithin(20));
}

// Item numbers start at 0: WeatherICON needs launcher item 1, so a list of one entry is already
// too short, and social icon "1" needs item 0, which an empty list lacks.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShortItemLists,
    ::testing::Values(ShortListCase{"LauncherOfOne", 3, "WeatherICON", false, 1,
                                    "MissingReference in SelecterTableHome on \"WeatherICON\" (OnPointerDown): "
                                    "LAUNCHER of the light controller has no item 1 (it holds 1)"},
                      ShortListCase{"NoSocialItems", 4, "1", true, 0,
                                    "MissingReference in SelecterTableHome on \"1\" (OnPointerDown): SNS of the "
                                    "light controller has no item 0 (it holds 0)"}),
    RowName());

// ---------------------------------------------------------------- home background tile

struct IndexCase {
  const char* name;
  int index;
  bool childGrows;
  Vec3 childTarget;
};

// The variants at 72 Hz, a rate whose frames do not add up to the tweens' durations.
class HomeBackgrounds : public TileSceneOn<EngineFixture>, public ::testing::WithParamInterface<IndexCase> {
 protected:
  static constexpr double kDt72 = 1.0 / 72;
  // The last frame overshoots the tween's end by 0.4 of a frame, so the tests that use this also
  // show that the end value is clamped and not extrapolated.
  static constexpr int kTweenFrames = 22;  // 0.3 s at 72 Hz: 21.6 frames
  void Frames(int n) { Step(n, kDt72); }
};

TEST_P(HomeBackgrounds, HoverScalesTheTileAndTheChildByIndexAndLeavingTakesThemBack) {
  const IndexCase& row = GetParam();
  GameObject& o = Tile("HomeBG", {0, 0, 2}, Vec3(0.5f));
  Transform& model = Object("Model", &o.transform()).transform();
  // Three different values, none of them a target of the table below, so that a write to the child
  // shows on some axis.
  const Vec3 authored(0.25f, 0.5f, 0.75f);
  model.SetLocalScale(authored);
  auto& bg = o.AddComponent<SelecterHomeBG>();
  Ref<AudioSource> sound;
  bg.Speaker = Speaker("Hover", &sound);
  bg.index = row.index;
  bg.oriScale = Vec3(0.5f);
  bg.hoverScale = Vec3(0.55f);

  AimAt(o);
  Frames(kTweenFrames - 1);
  // After 21 frames 0.292 s have passed, just short of 0.3 s; equality here would mean that the
  // tween is shorter than expected.
  EXPECT_NE(o.transform().localScale(), bg.hoverScale) << "still on its way";
  Frames(1);
  EXPECT_EQ(o.transform().localScale(), bg.hoverScale);
  EXPECT_EQ(model.localScale(), row.childGrows ? row.childTarget : authored);
  ASSERT_EQ(sound->plays().size(), 1u);

  AimAway();
  Frames(kTweenFrames);
  EXPECT_EQ(o.transform().localScale(), bg.oriScale);
  // A child that grew goes to scale zero on exit and not back to its authored scale; for the other
  // indices it is never touched.
  EXPECT_EQ(model.localScale(), row.childGrows ? Vec3(0) : authored);
  EXPECT_EQ(sound->plays().size(), 1u);
  EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Indices, HomeBackgrounds,
                         ::testing::Values(IndexCase{"Index0", 0, false, {}},
                                           IndexCase{"Index1", 1, true, {2400, -2400, -2400}},
                                           IndexCase{"Index2", 2, false, {}}, IndexCase{"Index3", 3, false, {}},
                                           IndexCase{"Index4", 4, true, Vec3(7)}, IndexCase{"Index5", 5, true, Vec3(1)},
                                           IndexCase{"Index6", 6, false, {}}),
                         RowName());

class HomeBackgroundWiggle : public Tiles {};

TEST_P(HomeBackgroundWiggle, AnIndex0PressSwingsThreeTimesOnRealTimeAndEndsUpright) {
  GameObject& o = Tile("HomeBG", {0, 0, 2}, Vec3(0.5f));
  // A tilt of 5 degrees to start with shows that the swing sets the angle from 0 and does not add
  // to what the tile had: it ends upright, not at 5.
  o.transform().SetLocalEulerAngles({0, 0, 5});
  auto& bg = o.AddComponent<SelecterHomeBG>();
  Ref<AudioSource> sound;
  bg.Speaker = Speaker("Hover", &sound);
  // Equal rest and hover scales keep the entry from changing the size, which leaves the rotation
  // as the one thing that moves.
  bg.oriScale = bg.hoverScale = Vec3(0.5f);
  AimAt(o);
  Frames(5);
  // Slowed game time: the swings keep real time.
  engine.SetTimeScale(0.25f);
  Press();
  // Six loops of 0.08 s make three swings out and back. At a time scale of 0.25 a swing on game
  // time would get through 0.12 s, one and a half loops, in these frames and miss the expected
  // angles.
  const int frames = FramesFor(0.48);
  float widest = 0;
  for (int j = 1; j <= frames; ++j) {
    Frames(1);
    const double e = j * dt();
    // At 0.04 s the weight is 0.5 and the angle 0.4 degrees, at 0.08 s it peaks at 0.8, and at
    // 0.12 s it is back at 0.4.
    const float z = e >= 0.48 - 1e-9 ? 0 : 0.8f * Yoyo(e, 0.08, InOutQuad);
    const Vec3 angles = o.transform().localEulerAngles();
    EXPECT_NEAR(math::DeltaAngle(0, angles.z), z, 1e-4f) << "frame " << j;
    EXPECT_NEAR(math::DeltaAngle(0, angles.x), 0, 1e-4f);
    EXPECT_NEAR(math::DeltaAngle(0, angles.y), 0, 1e-4f);
    widest = std::max(widest, math::DeltaAngle(0, angles.z));
  }
  // The angle is above 0.7 just within 0.02 s of a peak, so a frame rate too coarse to sample near
  // any of the three peaks would fail here.
  EXPECT_GT(widest, 0.7f);
  EXPECT_EQ(o.transform().localRotation(), Quat(1, 0, 0, 0));
  Release();
  Frames(5);
  EXPECT_EQ(o.transform().localRotation(), Quat(1, 0, 0, 0));
}

TEST_P(HomeBackgroundWiggle, APressOnAnyOtherIndexLeavesTheTileAsItIs) {
  GameObject& o = Tile("HomeBG", {0, 0, 2}, Vec3(0.5f));
  o.transform().SetLocalEulerAngles({0, 0, 5});
  auto& bg = o.AddComponent<SelecterHomeBG>();
  Ref<AudioSource> sound;
  bg.Speaker = Speaker("Hover", &sound);
  bg.index = 4;
  // Index 4 scales child 0 on entry, so the tile needs a child even though this test looks at the
  // rotation alone.
  Object("Model", &o.transform());
  AimAt(o);
  Frames(5);
  const Quat before = o.transform().localRotation();
  Press();
  Frames(FramesFor(0.5));
  EXPECT_EQ(o.transform().localRotation(), before);
}

INSTANTIATE_TEST_SUITE_P(Rates, HomeBackgroundWiggle, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- light tile

struct GroupCase {
  const char* name;
  bool withGroup;
};

class LightTiles : public TileSceneOn<EngineFixture>, public ::testing::WithParamInterface<GroupCase> {
 protected:
  // At 90 Hz 0.3 s is exactly 27 frames, so the fades can be checked for their end value in frame
  // 27.
  static constexpr double kDt90 = 1.0 / 90;
  void Frames(int n) { Step(n, kDt90); }
};

TEST_P(LightTiles, HoverShowsTheChildAndFadesInAndLeavingHidesItAndFadesOut) {
  GameObject& o = Tile("LightTile", {0, 0, 2}, Vec3(0.1f));
  GameObject& glow = Object("Glow", &o.transform());
  // Hidden beforehand, so that its being active after the entry is the tile's doing.
  glow.SetActive(false);
  auto& light = o.AddComponent<SelecterLight>();
  Ref<AudioSource> click, hover;
  light.Speaker = Speaker("Click", &click);
  light.Speaker2 = Speaker("Hover", &hover);
  Ref<CanvasGroup> group;
  if (GetParam().withGroup) {
    group = Ref<CanvasGroup>(Object("LightPanel").AddComponent<CanvasGroup>());
    group->alpha = 0.4f;
    light.canvasGroup = group;
  }

  AimAt(o);
  Frames(1);
  EXPECT_TRUE(glow.activeSelf());
  ASSERT_EQ(hover->plays().size(), 1u);
  if (group) {
    // The first frame's weight is 1 - (26/27)² = 0.073. A fade that began at the alpha of 0.4 set
    // above would read about 0.44 instead.
    EXPECT_NEAR(group->alpha, OutQuad((1.0 / 90) / 0.3), kTol) << "from 0 at once";
  }
  Frames(26);
  if (group) {
    EXPECT_EQ(group->alpha, 1.0f) << "0.3 s: 27 frames at 90 Hz";
  }

  Press();
  Frames(2);
  Release();
  Frames(2);
  EXPECT_TRUE(click->plays().empty()) << "the click sound is never played";

  AimAway();
  Frames(1);
  // The child disappears in the exit frame itself and does not wait for the fade to end.
  EXPECT_FALSE(glow.activeSelf());
  if (group) {
    EXPECT_NEAR(group->alpha, 1 - OutQuad((1.0 / 90) / 0.3), kTol) << "from 1 at once";
  }
  Frames(26);
  if (group) {
    EXPECT_EQ(group->alpha, 0.0f);
  }
  EXPECT_EQ(hover->plays().size(), 1u);
  // For this tile the canvas group is optional: the row without one must log nothing, whereas a
  // press on a contact tile without its group is an error line.
  EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Groups, LightTiles,
                         ::testing::Values(GroupCase{"WithCanvasGroup", true}, GroupCase{"WithoutCanvasGroup", false}),
                         RowName());

// ---------------------------------------------------------------- marker tile

class MarkerTiles : public TileSceneOn<EngineFixture> {
 protected:
  // The three list lengths are separate parameters so that MarkerLists can make them disagree. The
  // final step puts the laser on the marker, so callers can press at once. `click` and `label` are
  // replaced on each call and then refer to the newest marker.
  Ref<SelecterMarker> Build(int scenes, int buttons, int titles) {
    GameObject& o = Tile("Marker", {0, 0, 2}, Vec3(0.1f));
    auto& m = o.AddComponent<SelecterMarker>();
    m.Speaker = Speaker("Click", &click);
    for (int i = 0; i < scenes; ++i) m.tatleSecen.emplace_back(Object("Scene" + std::to_string(i)));
    for (int i = 0; i < buttons; ++i) m.tatleButton.emplace_back(Object("Button" + std::to_string(i)));
    for (int i = 0; i < titles; ++i) m.Text.push_back("Title " + std::to_string(i));
    label = Ref<Text>(Object("Title").AddComponent<Text>());
    label->text = "Title 0";
    m.titleLabel = label;
    AimAt(o);
    Step();
    return Ref<SelecterMarker>(m);
  }
  // The release and its own step are needed between presses, so that the next call is a new press
  // and not a button still held down.
  void PressOnce() {
    Press();
    Step();
    Release();
    Step();
  }
  // Which scenes and buttons are shown, as "SB" per index (S scene shown, B button shown).
  static std::string Shown(const SelecterMarker& m) {
    // A button missing from a shorter list is printed as hidden rather than read past the end.
    // Each index adds a trailing space, which the expected strings include, as in "-- SB -- ".
    std::string s;
    for (std::size_t i = 0; i < m.tatleSecen.size(); ++i)
      s += std::string(m.tatleSecen[i]->activeSelf() ? "S" : "-") +
           (i < m.tatleButton.size() && m.tatleButton[i]->activeSelf() ? "B" : "-") + " ";
    return s;
  }

  Ref<AudioSource> click;
  Ref<Text> label;
};

TEST_F(MarkerTiles, PressesShowTheNextSceneWithItsButtonAndTitleAndComeRound) {
  Ref<SelecterMarker> m = Build(3, 3, 3);
  const char* expected[] = {"-- SB -- ", "-- -- SB ", "SB -- -- ", "-- SB -- "};
  // The marker starts on scene 0, so the first press leads to 1, the third wraps from 2 back to 0,
  // and the fourth shows that it goes on normally after the wrap.
  const int index[] = {1, 2, 0, 1};
  for (int press = 0; press < 4; ++press) {
    PressOnce();
    EXPECT_EQ(m->activeSecen, index[press]) << "press " << press + 1;
    EXPECT_EQ(Shown(*m), expected[press]) << "press " << press + 1;
    EXPECT_EQ(label->text, "Title " + std::to_string(index[press])) << "press " << press + 1;
  }
  EXPECT_EQ(click->plays().size(), 4u);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(MarkerTiles, OneSceneStaysOnSceneZeroAndAnIndexPastTheEndComesRound) {
  Ref<SelecterMarker> one = Build(1, 1, 1);
  PressOnce();
  PressOnce();
  EXPECT_EQ(one->activeSecen, 0);
  EXPECT_EQ(Shown(*one), "SB ");
  // Both markers stand at the same place, so the first is switched off to leave the laser to the
  // second.
  one->gameObject().SetActive(false);

  Ref<SelecterMarker> three = Build(3, 3, 3);
  // The next index would be 8, past the three scenes; the marker goes to 0 and not to the
  // remainder 8 % 3 = 2.
  three->activeSecen = 7;
  PressOnce();
  EXPECT_EQ(three->activeSecen, 0);
  EXPECT_EQ(label->text, "Title 0");
  EXPECT_TRUE(ErrorLines().empty());
}

// List lengths and a start index that a press cannot work with, and the text the error line must
// end with.
struct MarkerListCase {
  const char* name;
  int scenes, buttons, titles;
  int activeSecen;  // as the scene left it
  std::string error;
};

class MarkerLists : public MarkerTiles, public ::testing::WithParamInterface<MarkerListCase> {};

TEST_P(MarkerLists, ThatAreShortAreOneErrorLineAndLeaveTheSceneShown) {
  const MarkerListCase& row = GetParam();
  Ref<SelecterMarker> m = Build(row.scenes, row.buttons, row.titles);
  m->activeSecen = row.activeSecen;
  const std::string before = Shown(*m);
  PressOnce();
  EXPECT_EQ(
      ErrorLines(),
      (std::vector<std::string>{"MissingReference in SelecterMarker on \"Marker\" (OnPointerDown): " + row.error}));
  // The index must not be advanced either, since otherwise the next press would start from a scene
  // that was never shown.
  EXPECT_EQ(m->activeSecen, row.activeSecen);
  EXPECT_EQ(Shown(*m), before);
  EXPECT_EQ(label->text, "Title 0");
  EXPECT_EQ(click->plays().size(), 1u) << "the sound comes first";
}

// The lengths are compared before a scene is chosen: with 2 buttons the next scene, 1, would still
// have one, but it is an error all the same. The negative row names scene -4 because the index is
// advanced from -5 first.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarkerLists,
    ::testing::Values(MarkerListCase{"NoScenes", 0, 0, 0, 0, "tatleSecen of \"Marker\" is empty"},
                      MarkerListCase{"FewerButtons", 3, 2, 3, 0, "\"Marker\" has 3 scenes but 2 buttons and 3 titles"},
                      MarkerListCase{"FewerTitles", 3, 3, 1, 0, "\"Marker\" has 3 scenes but 3 buttons and 1 titles"},
                      MarkerListCase{"IndexBelowZero", 3, 3, 3, -5, "\"Marker\" has no scene -4"}),
    RowName());

// ---------------------------------------------------------------- work-window tile

struct WindowCase {
  const char* name;
  int index;
  bool childGrows;
  Vec3 childTarget;
  bool dims;
};

class WorkWindows : public TileSceneOn<EngineFixture>, public ::testing::WithParamInterface<WindowCase> {
 protected:
  static constexpr double kDt72 = 1.0 / 72;
  static constexpr int kTweenFrames = 22;  // 0.3 s at 72 Hz
  void Frames(int n) { Step(n, kDt72); }
};

TEST_P(WorkWindows, HoverScalesDimsAndPlaysByIndexAndLeavingTakesItAllBack) {
  const WindowCase& row = GetParam();
  GameObject& o = Tile("WorkWindow", {0, 0, 2}, Vec3(0.5f));
  GameObject& window = Object("Window", &o.transform());
  const Vec3 authored(0.25f);
  window.transform().SetLocalScale(authored);
  Ref<VideoPlayer> video(window.AddComponent<VideoPlayer>());
  video->clip = std::make_shared<VideoClip>("desk", 30);
  // Index 5 is the variant that shows and hides its window, so that window starts hidden and the
  // entry has to activate it.
  if (row.index == 5) window.SetActive(false);
  Ref<Image> image(Object("Frame").AddComponent<Image>());
  auto& w = o.AddComponent<SelecterWorkWindows>();
  Ref<AudioSource> sound;
  w.Speaker = Speaker("Hover", &sound);
  w.image = image;
  w.index = row.index;
  w.oriScale = Vec3(0.5f);
  w.hoverScale = Vec3(0.6f);

  AimAt(o);
  Frames(kTweenFrames);
  EXPECT_EQ(o.transform().localScale(), w.hoverScale);
  EXPECT_EQ(window.transform().localScale(), row.childGrows ? row.childTarget : authored);
  EXPECT_EQ(image->color, row.dims ? Color(0.6f, 0.6f, 0.6f, 1) : Color(1, 1, 1, 1));
  EXPECT_EQ(video->isPlaying(), row.index == 1);
  EXPECT_EQ(window.activeSelf(), true);
  ASSERT_EQ(sound->plays().size(), 1u);

  AimAway();
  Frames(kTweenFrames);
  EXPECT_EQ(o.transform().localScale(), w.oriScale);
  EXPECT_EQ(window.transform().localScale(), row.childGrows ? Vec3(0) : authored);
  EXPECT_EQ(image->color, Color(1, 1, 1, 1));
  EXPECT_FALSE(video->isPlaying());
  // Leaving pauses the video and does not merely stop it; for the other indices it was never
  // started, so it is not paused either.
  EXPECT_EQ(video->isPaused(), row.index == 1);
  EXPECT_TRUE(window.activeSelf()) << "the hide is due 0.3 s of game time after the exit";
  // The exit happened in the first of the 22 frames, so 21 frame times, 0.292 s, have passed
  // since; this frame brings it to 0.306 s and past the delay.
  Frames(1);
  EXPECT_EQ(window.activeSelf(), row.index != 5);
  EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Indices, WorkWindows,
                         ::testing::Values(WindowCase{"Index0", 0, true, Vec3(0.4f), true},
                                           WindowCase{"Index1PlaysTheVideo", 1, true, {2400, -2400, -2400}, true},
                                           WindowCase{"Index2", 2, false, {}, false},
                                           WindowCase{"Index4", 4, true, Vec3(7), true},
                                           WindowCase{"Index5ShowsAndHides", 5, true, Vec3(1), false},
                                           WindowCase{"Index9", 9, false, {}, false}),
                         RowName());

class WorkWindowReentry : public Tiles {};

// Kept as designed: the hide that an exit schedules is not called off by a new entry.
TEST_P(WorkWindowReentry, ReenteringWithinTheHideDelayShowsTheWindowAndThePendingHideStillHidesIt) {
  GameObject& o = Tile("WorkWindow", {0, 0, 2}, Vec3(0.5f));
  GameObject& window = Object("Window", &o.transform());
  window.SetActive(false);
  auto& w = o.AddComponent<SelecterWorkWindows>();
  Ref<AudioSource> sound;
  w.Speaker = Speaker("Hover", &sound);
  w.image = Ref<Image>(Object("Frame").AddComponent<Image>());
  w.index = 5;
  w.oriScale = Vec3(0.5f);
  w.hoverScale = Vec3(0.6f);

  AimAt(o);
  Frames(FramesFor(0.3));
  ASSERT_EQ(window.transform().localScale(), Vec3(1));
  AimAway();
  Frames(1);  // the exit: the hide is due 0.3 s from here
  // Counted from the frame after the exit. At 90 Hz this is 27: the laser returns in frame 4,
  // frames 5 to 26 must still show the window, and frame 27 hides it.
  const int hideFrames = FramesFor(0.3);
  const int away = 4;
  // One frame short of `away`, because the re-entry itself is noticed in the next step, which
  // makes up the fourth frame.
  Frames(away - 1);
  AimAt(o);
  Frames(1);
  EXPECT_TRUE(window.activeSelf());
  for (int j = away + 1; j < hideFrames; ++j) {
    Frames(1);
    ASSERT_TRUE(window.activeSelf()) << "frame " << j << " after the exit";
  }
  const float grown = window.transform().localScale().x;
  EXPECT_GT(grown, 0.3f) << "growing again";
  Frames(1);
  EXPECT_FALSE(window.activeSelf()) << "hidden by the exit's pending hide while the pointer is on the tile";
  Frames(FramesFor(0.3));
  EXPECT_FALSE(window.activeSelf());
  // The growth begun by the re-entry reaches its target although the window is inactive, so hiding
  // it must not end its tween.
  EXPECT_EQ(window.transform().localScale(), Vec3(1)) << "it grew on, hidden";
  EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Rates, WorkWindowReentry, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- references the scene lacks

struct MissingCase {
  const char* name;
  const char* component;
  bool press;  // the event is a press (else the entry)
  std::string error;
};

class MissingReferences : public TileSceneOn<EngineFixture>, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReferences, AreOneErrorLineEach) {
  const MissingCase& row = GetParam();
  GameObject& o = Tile("Tile", {0, 0, 2}, Vec3(0.1f));
  Ref<AudioSource> click, hover;
  const std::string component = row.component;
  if (component == "SelecterContact") {
    // Child 1 only for the press: the entry turns it.
    Object("Frame", &o.transform());
    if (row.press) Object("Card", &o.transform());
    auto& c = o.AddComponent<SelecterContact>();
    c.Speaker = Speaker("Click", &click);
    c.Speaker2 = Speaker("Hover", &hover);
    // The canvas group is left unset; the press needs it, and the press row expects the error
    // about it.
    c.A00 = Panel("Panel");
  } else if (component == "SelecterTableHome") {
    auto& t = o.AddComponent<SelecterTableHome>();
    t.Speaker = Speaker("Click", &click);
    // No child is created in this branch, which is the gap its row tests: the entry looks for
    // child 0.
    t.Speaker2 = Speaker("Hover", &hover);
  } else {
    Object("Window", &o.transform());  // without its video player
    auto& w = o.AddComponent<SelecterWorkWindows>();
    w.Speaker = Speaker("Hover", &hover);
    w.image = Ref<Image>(Object("Frame").AddComponent<Image>());
    // Index 1 is the variant that plays a video on entry, so it runs into the missing player.
    w.index = 1;
  }
  AimAt(o);
  Step();
  if (row.press) {
    Press();
    Step();
  }
  // Further frames with the laser still on the tile, so that an error repeated every frame would
  // show up as extra lines.
  Step(5);
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{row.error}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MissingReferences,
    ::testing::Values(MissingCase{"ContactWithoutChild1", "SelecterContact", false,
                                  "MissingReference in SelecterContact on \"Tile\" (OnPointerEnter): \"Tile\" has no "
                                  "child 1"},
                      MissingCase{"ContactWithoutCanvasGroup", "SelecterContact", true,
                                  "MissingReference in SelecterContact on \"Tile\" (OnPointerDown): a reference to "
                                  "CanvasGroup is none"},
                      MissingCase{"TableIconWithoutChild0", "SelecterTableHome", false,
                                  "MissingReference in SelecterTableHome on \"Tile\" (OnPointerEnter): \"Tile\" has "
                                  "no child 0"},
                      MissingCase{"WorkWindowWithoutItsVideo", "SelecterWorkWindows", false,
                                  "MissingReference in SelecterWorkWindows on \"Tile\" (OnPointerEnter): a reference "
                                  "to VideoPlayer is none"}),
    RowName());

}  // namespace
}  // namespace arhome
