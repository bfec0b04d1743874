#include "widgets/hover_poster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "home/hue_controller.h"
#include "platform/io/files.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "sim/home_scene.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using widgets::HoverBasic;
using widgets::HoverPoster;

// The fixture's frame time (its kDt).
constexpr double kFrame = 1.0 / 60;

// The eases that the posters use, written out here rather than taken from the tween
// engine: out-expo 1 - e^(-10 t ln 2), out-quad t (2 - t), linear t.
float Progress(Ease ease, double t) {
  switch (ease) {
    case Ease::OutExpo:
      return static_cast<float>(1 - std::exp(-10 * t * std::log(2.0)));
    case Ease::OutQuad:
      return static_cast<float>(t * (2 - t));
    case Ease::Linear:
      return static_cast<float>(t);
    default:
      ADD_FAILURE() << "no worked form for this ease";
      return 0;
  }
}

// Where a property stands when a component starts a new tween toward its target in
// every frame and stops none: the newest tween starts from what the previous frame's
// tween writes in this frame (its second step) and moves one step of its own. Tweens
// started in between (a press, a second entry for the same object) each move one step
// from there first. With `stopped`, the earlier tweens were stopped, so the new one
// starts where the property stood at the end of the last frame.
class Chase {
 public:
  struct Between {
    Vec3 to;
    Ease ease;
    float duration;
  };

  Chase(Vec3 at, Ease ease, float duration) : m_value(at), m_start(at), m_to(at), m_ease(ease), m_duration(duration) {}

  Vec3 Frame(Vec3 to, bool stopped = false, const std::vector<Between>& between = {}) {
    Vec3 from = stopped ? m_value : m_start + (m_to - m_start) * Progress(m_ease, 2 * kFrame / m_duration);
    for (const Between& b : between) from += (b.to - from) * Progress(b.ease, kFrame / b.duration);
    m_start = from;
    m_to = to;
    m_value = from + (to - from) * Progress(m_ease, kFrame / m_duration);
    return m_value;
  }
  float Frame(float to, bool stopped = false, const std::vector<Between>& between = {}) {
    return Frame(Vec3(to), stopped, between).x;
  }
  Vec3 value() const { return m_value; }

 private:
  Vec3 m_value, m_start, m_to;
  Ease m_ease;
  float m_duration;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

constexpr float kTol = 1e-4f;

class Posters : public XrBridgeFixture {
 protected:
  // Scene layout: the home content sits at the origin; the laser starts at z = 1, in
  // front of it, and reaches the poster at (0, 0, 3) or the hover model at (3, 0, 3).
  void AimAtPoster() { PointLaser({0, 0, 1}, {0, 0, 3}); }
  void AimAtModel() { PointLaser({3, 0, 1}, {3, 0, 3}); }
  void AimAway() { PointLaser({0, 0, 1}, {0, 10, 1}); }

  // Loads the home content (light controller on the loopback bridge with `lightids`),
  // a poster called `posterName` and a hover model, waits for the controller's own
  // start-up sends and forgets them.
  void Load(const std::string& posterName = "videoclip1", const std::vector<int>& lightids = {2, 4}) {
    std::string ids;
    for (int id : lightids) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    std::ofstream(PathJoin(dataDir, "housepos.json"), std::ios::binary)
        << R"({"offset":{"x":1.3,"y":0.0,"z":0.0},"lightids":[)" << ids
        << R"(],"startlightstrenth":35000,"brightless":178,"isstartthirdeye":false,"hueip":")" << bridge().address()
        << R"(","huekey":")" << bridgeKey << R"("})";
    engine.RegisterScene("Posters", [this, posterName](Engine& e) { Build(e, posterName); });
    engine.LoadScene("Posters");
    AimAway();
    // The wearer looks away from the poster: a gaze resting on it would be the light
    // slider's business and fill the log with its dwell lines.
    LookAt({0, 0, 0}, {0, 0, -1});
    Step();
    ASSERT_TRUE(StepUntil([&] { return Finished() >= lightids.size(); }));
    ASSERT_TRUE(poster->videoPlayer == firstPlayer) << "start takes the first player of the configured one's object";
    bridge().ClearRequests();
    m_mark = log().Entries().size();
    m_startSends = Finished();
  }

  void Build(Engine& e, const std::string& posterName) {
    home = sim::BuildHomeScene(e);

    GameObject& p = e.CreateObject(posterName);
    p.transform().SetPosition({0, 0, 3});
    p.AddComponent<BoxCollider>();
    posterSound = Ref<AudioSource>(p.AddComponent<AudioSource>());
    poster = Ref<HoverPoster>(p.AddComponent<HoverPoster>());
    strangerSound = Ref<AudioSource>(e.CreateObject("Speaker").AddComponent<AudioSource>());
    poster->icon_sound = strangerSound;
    poster->hoversound = AudioClip::Sine("hover", 880, 0.1f);
    poster->clicksound = AudioClip::Sine("click", 1200, 0.05f);
    poster->mainmodel = Ref<GameObject>(Model(e, "MainModel", kMainStart));
    poster->model = Ref<GameObject>(Model(e, "DisplayModel", kModelStartScale));
    poster->model->transform().SetLocalPosition(kModelStartPos);
    poster->targetScale = kModelTargetScale;
    poster->targetmodelPos = kModelTargetPos;
    for (std::size_t i = 0; i < kSubStart.size(); ++i)
      poster->Submodels.emplace_back(Model(e, "Sub" + std::to_string(i), kSubStart[i]));
    GameObject& caption = e.CreateObject("Caption");
    canvas = Ref<CanvasGroup>(caption.AddComponent<CanvasGroup>());
    canvas->alpha = 0.7f;
    poster->canvasGroup = canvas;
    GameObject& screen = e.CreateObject("RoomScreen");
    firstPlayer = Ref<VideoPlayer>(screen.AddComponent<VideoPlayer>());
    configuredPlayer = Ref<VideoPlayer>(screen.AddComponent<VideoPlayer>());
    poster->videoPlayer = configuredPlayer;
    posterClip = std::make_shared<VideoClip>("poster-clip", 30);
    poster->videoClip = posterClip;
    poster->hueController = home.controller;

    GameObject& m = e.CreateObject("HoverModel");
    m.transform().SetPosition({3, 0, 3});
    m.AddComponent<BoxCollider>();
    modelSound = Ref<AudioSource>(m.AddComponent<AudioSource>());
    basic = Ref<HoverBasic>(m.AddComponent<HoverBasic>());
    basic->hoversound = AudioClip::Sine("hover-model", 660, 0.1f);
    // The turning model stands on a tilted stand but starts upright in the world, so a
    // turn about its own axes would tip it over.
    GameObject& stand = Model(e, "Stand", Vec3(1));
    stand.transform().SetPosition({3, 0, 6});
    stand.transform().SetRotation(math::Euler(30, 0, 0));
    GameObject& turning = Model(e, "Turning", kTurnStart, &stand.transform());
    turning.transform().SetRotation(math::Identity());
    basic->mainmodel = Ref<GameObject>(turning);
    basic->box = Ref<GameObject>(Model(e, "Box", kBoxStart));
  }

  static GameObject& Model(Engine& e, const std::string& name, Vec3 scale, Transform* parent = nullptr) {
    GameObject& o = e.CreateObject(name, parent);
    o.transform().SetLocalScale(scale);
    return o;
  }

  // Lines that end a light request, whatever its outcome.
  std::size_t Finished() {
    std::size_t n = 0;
    for (auto& e : log().Entries())
      if (e.text.rfind("Hue request successful! Response: ", 0) == 0 ||
          e.text.rfind("Error sending Hue request: ", 0) == 0)
        ++n;
    return n;
  }
  bool IsRequestLine(const std::string& t) const {
    return t.ends_with("/stateapiUrl") || t.rfind("Hue request successful! Response: ", 0) == 0;
  }
  // The light ids sent since Load, in call order, from the client's address lines.
  std::vector<int> SentIds() {
    std::vector<int> ids;
    for (std::size_t i = m_mark; i < log().Entries().size(); ++i) {
      const std::string& t = log().Entries()[i].text;
      if (t.ends_with("/stateapiUrl")) ids.push_back(std::stoi(t.substr(t.rfind("/lights/") + 8)));
    }
    return ids;
  }
  // Lines since Load that the light bridge client did not write.
  std::vector<std::string> OtherLines() {
    std::vector<std::string> out;
    for (std::size_t i = m_mark; i < log().Entries().size(); ++i)
      if (!IsRequestLine(log().Entries()[i].text)) out.push_back(log().Entries()[i].text);
    return out;
  }
  bool WaitRequests(std::size_t n) {
    return StepUntil([&] { return bridge().RequestCount() >= n && Finished() >= m_startSends + n; });
  }
  // Steps a few frames and tells whether any request reached the bridge meanwhile.
  bool AnyRequestWithin(int frames) {
    return StepUntil([&] { return bridge().RequestCount() > 0; }, frames);
  }

  home::HueController& controller() { return *home.controller; }
  Vec3 MainScale() const { return poster->mainmodel->transform().localScale(); }

  static inline const Vec3 kMainStart{2, 1, 0.5f};
  static inline const Vec3 kModelStartScale{0.5f};
  static inline const Vec3 kModelStartPos{1, 0, 0};
  static inline const Vec3 kModelTargetScale{0.75f};
  static inline const Vec3 kModelTargetPos{1, 0.5f, -0.25f};
  static inline const std::vector<Vec3> kSubStart{Vec3(1), Vec3(2), Vec3(0.5f)};
  static inline const Vec3 kTurnStart{1, 2, 1};
  static inline const Vec3 kBoxStart{1.5f};

  sim::HomeScene home;
  Ref<HoverPoster> poster;
  Ref<HoverBasic> basic;
  Ref<AudioSource> posterSound, strangerSound, modelSound;
  Ref<CanvasGroup> canvas;
  Ref<VideoPlayer> firstPlayer, configuredPlayer;
  std::shared_ptr<VideoClip> posterClip;
  std::size_t m_mark = 0;
  std::size_t m_startSends = 0;
};

std::string Body(int hue) { return R"({"on":true, "bri":254, "hue":)" + std::to_string(hue) + R"(, "sat":254})"; }

// ---------------------------------------------------------------- clicks

TEST_F(Posters, ClickSendsThePosterColourToEveryLightInOrderAndPutsTheClipOnThePlayer) {
  ASSERT_NO_FATAL_FAILURE(Load("videoclip1", {2, 4}));
  AimAtPoster();
  Step();
  Click();

  EXPECT_EQ(controller().hue, 45000);
  EXPECT_EQ(controller().saturation, 254);
  EXPECT_EQ(controller().brightness, 254);
  EXPECT_EQ(firstPlayer->clip, posterClip);
  EXPECT_FALSE(configuredPlayer->clip);
  EXPECT_FALSE(firstPlayer->isPlaying()) << "the click only puts the clip on the player";
  EXPECT_TRUE(poster->hovered()) << "the click leaves the hover running";
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4}));

  ASSERT_TRUE(WaitRequests(2));
  std::vector<std::string> paths;
  for (const auto& r : bridge().Requests()) {
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.contentType, "application/json");
    EXPECT_EQ(r.body, R"({"on":true, "bri":254, "hue":45000, "sat":254})");
    paths.push_back(r.path);
  }
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/testkey/lights/2/state", "/api/testkey/lights/4/state"}));
  EXPECT_EQ(bridge().Lights().at(2), (sim::BridgeEmulator::LightState{true, 254, 45000, 254}));
  EXPECT_EQ(bridge().Lights().at(4), (sim::BridgeEmulator::LightState{true, 254, 45000, 254}));
  EXPECT_TRUE(OtherLines().empty()) << OtherLines().front();
}

struct NameCase {
  const char* name;
  std::string objectName;
  int hue;
};

class PosterNames : public Posters, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PosterNames, ChooseTheHueByTheExactObjectName) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam().objectName, {2, 4}));
  AimAtPoster();
  Step();
  Click();
  EXPECT_EQ(controller().hue, GetParam().hue);
  EXPECT_EQ(controller().saturation, 254);
  EXPECT_EQ(controller().brightness, 254);
  ASSERT_TRUE(WaitRequests(2));
  for (const auto& r : bridge().Requests()) EXPECT_EQ(r.body, Body(GetParam().hue));
}

INSTANTIATE_TEST_SUITE_P(Names, PosterNames,
                         ::testing::Values(NameCase{"Clip1", "videoclip1", 45000},
                                           NameCase{"Clip2", "videoclip2", 22000},
                                           NameCase{"CapitalsAreAnotherName", "VideoClip1", 50000},
                                           NameCase{"TrailingSpaceIsAnotherName", "videoclip1 ", 50000},
                                           NameCase{"AnyOtherName", "poster", 50000}),
                         RowName());

TEST_F(Posters, WithNoLightsAClickSetsTheClipAndTheFieldsAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Load("videoclip2", {}));
  const std::string shown = home.huevalue->text;
  AimAtPoster();
  Step();
  Click();
  EXPECT_EQ(firstPlayer->clip, posterClip);
  EXPECT_EQ(controller().hue, 22000);
  EXPECT_EQ(controller().saturation, 254);
  EXPECT_EQ(controller().brightness, 254);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(home.huevalue->text, shown);
  EXPECT_FALSE(AnyRequestWithin(20));
}

TEST_F(Posters, TwoClicksSendTwoRequestsPerLight) {
  ASSERT_NO_FATAL_FAILURE(Load("videoclip1", {2, 4}));
  AimAtPoster();
  Step();
  Click();
  Click();
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4, 2, 4}));
  ASSERT_TRUE(WaitRequests(4));
  EXPECT_EQ(bridge().RequestCount(), 4u);
  for (const auto& r : bridge().Requests()) EXPECT_EQ(r.body, Body(45000));
}

TEST_F(Posters, APressReleasedOffThePosterShrinksAndSoundsButSetsNoClipAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Load("videoclip1", {2, 4}));
  const int hueBefore = controller().hue;
  Chase main(kMainStart, Ease::OutExpo, 3);
  Chase alpha(Vec3(0.7f), Ease::OutQuad, 1);
  AimAtPoster();
  for (int i = 0; i < 10; ++i) {
    Step();
    main.Frame(kMainStart * 1.3f);
    alpha.Frame(1.0f);
  }
  Press();
  Step();
  // The press's tweens move one step before this frame's hover tweens start from them.
  const Vec3 pressed = main.Frame(kMainStart * 1.3f, false, {{kMainStart * 0.1f, Ease::OutExpo, 0.5f}});
  ExpectNear(MainScale(), pressed, kTol, "main model after the press");
  EXPECT_NEAR(canvas->alpha, alpha.Frame(1.0f, false, {{Vec3(0.5f), Ease::OutQuad, 2}}), kTol);

  AimAway();
  Step();
  Release();
  Step();
  ASSERT_FALSE(poster->hovered());
  ASSERT_EQ(posterSound->plays().size(), 2u);
  EXPECT_EQ(posterSound->plays()[1].clip, "click");
  EXPECT_FLOAT_EQ(posterSound->plays()[1].volume, 0.8f);
  EXPECT_TRUE(posterSound->plays()[1].oneShot);
  EXPECT_FALSE(firstPlayer->clip);
  EXPECT_EQ(controller().hue, hueBefore);
  EXPECT_TRUE(SentIds().empty());
  EXPECT_FALSE(AnyRequestWithin(20));
}

// ---------------------------------------------------------------- hover

TEST_F(Posters, HoverGrowsTheModelsAndFadesTheCaptionInAndLeavingTakesThemBack) {
  ASSERT_NO_FATAL_FAILURE(Load());
  Chase main(kMainStart, Ease::OutExpo, 3);
  Chase modelPos(kModelStartPos, Ease::OutExpo, 3);
  Chase modelScale(kModelStartScale, Ease::OutExpo, 3);
  Chase alpha(Vec3(0.7f), Ease::OutQuad, 1);
  std::vector<Chase> subs;
  subs.reserve(std::size(kSubStart));
  for (Vec3 s : kSubStart) subs.emplace_back(s, Ease::OutExpo, 1);
  auto expectAll = [&](const std::string& when) {
    ExpectNear(MainScale(), main.value(), kTol, when + ": main model");
    ExpectNear(poster->model->transform().localPosition(), modelPos.value(), kTol, when + ": display model position");
    ExpectNear(poster->model->transform().localScale(), modelScale.value(), kTol, when + ": display model scale");
    EXPECT_NEAR(canvas->alpha, alpha.value().x, kTol) << when;
    for (std::size_t i = 0; i < subs.size(); ++i)
      ExpectNear(poster->Submodels[i]->transform().localScale(), subs[i].value(), kTol,
                 when + ": sub-model " + std::to_string(i));
  };

  AimAtPoster();
  // The first two frames worked by hand: the main model's x goes from 2 toward 2.6 by
  // out-expo over 3 s, 1 - 2^(-1/18) of the way in the first frame; the caption from
  // 0.7 toward 1 by out-quad over 1 s, 119/3600 of the way; in the second frame the
  // first tweens write their second step (2^(-1/9), 236/3600) and the new ones move on
  // from there by one step.
  const float workedMainX[2] = {2.0226657f, 2.0654608f};
  const float workedAlpha[2] = {0.7099167f, 0.7289332f};
  for (int frame = 1; frame <= 120; ++frame) {
    Step();
    main.Frame(kMainStart * 1.3f);
    modelPos.Frame(kModelTargetPos);
    modelScale.Frame(kModelTargetScale);
    alpha.Frame(1.0f);
    for (std::size_t i = 0; i < subs.size(); ++i) subs[i].Frame(kSubStart[i] * 1.1f);
    if (frame <= 2) {
      EXPECT_NEAR(MainScale().x, workedMainX[frame - 1], 1e-6f) << "frame " << frame;
      EXPECT_NEAR(canvas->alpha, workedAlpha[frame - 1], 1e-6f) << "frame " << frame;
      expectAll("hovered frame " + std::to_string(frame));
    }
    if (frame % 30 == 0) expectAll("hovered frame " + std::to_string(frame));
  }
  // Two seconds on the poster: the one-second tweens have arrived.
  EXPECT_NEAR(canvas->alpha, 1.0f, kTol);

  AimAway();
  for (int frame = 1; frame <= 240; ++frame) {
    Step();
    main.Frame(kMainStart);
    modelScale.Frame(kModelStartScale);
    modelPos.Frame(kModelStartPos);
    alpha.Frame(0.7f);
    for (std::size_t i = 0; i < subs.size(); ++i) subs[i].Frame(kSubStart[i]);
    if (frame % 30 == 0) expectAll("left frame " + std::to_string(frame));
  }
  ExpectNear(MainScale(), kMainStart, kTol, "main model back at rest");
  EXPECT_NEAR(canvas->alpha, 0.7f, kTol);

  // One hover sound for the one entry, on the poster's own source.
  ASSERT_EQ(posterSound->plays().size(), 1u);
  EXPECT_EQ(posterSound->plays()[0].clip, "hover");
  EXPECT_FLOAT_EQ(posterSound->plays()[0].volume, 0.6f);
  EXPECT_TRUE(posterSound->plays()[0].oneShot);
  EXPECT_TRUE(strangerSound->plays().empty());
  EXPECT_TRUE(OtherLines().empty()) << OtherLines().front();
}

TEST_F(Posters, ASubModelListedTwiceGrowsFromTheStartScaleOfItsFirstEntry) {
  ASSERT_NO_FATAL_FAILURE(Load());
  // The scene rewires the list after start: the last entry now names the first model
  // again, while the start scale recorded at that position is the old third model's.
  GameObject& third = *poster->Submodels[2];
  poster->Submodels[2] = poster->Submodels[0];
  AimAtPoster();
  Step(90);
  // 1.5 s of one-second out-expo tweens: what is left of the way is below 2^-15 of it.
  const float left = std::exp2(-10 * 1.5f) + 1e-5f;
  ExpectNear(poster->Submodels[0]->transform().localScale(), kSubStart[0] * 1.1f, left, "first model");
  ExpectNear(poster->Submodels[1]->transform().localScale(), kSubStart[1] * 1.1f, left, "second model");
  EXPECT_EQ(third.transform().localScale(), kSubStart[2]) << "a model off the list is left alone";
  AimAway();
  Step(90);
  ExpectNear(poster->Submodels[0]->transform().localScale(), kSubStart[0], left, "first model back");
}

// ---------------------------------------------------------------- hover model

struct SpeedCase {
  const char* name;
  float degreesPerSecond;
};

class HoverModelSpeeds : public Posters, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(HoverModelSpeeds, TurnsAboutTheWorldVerticalWhileHoveredAndStopsAtOnceWhenLeft) {
  const float speed = GetParam().degreesPerSecond;
  ASSERT_NO_FATAL_FAILURE(Load());
  basic->rotationSpeed = speed;
  Transform& turning = basic->mainmodel->transform();
  Transform& box = basic->box->transform();
  Chase scale(kTurnStart, Ease::OutExpo, 3);
  Chase boxScale(kBoxStart, Ease::OutExpo, 1);
  Chase yaw(Vec3(0), Ease::Linear, 2);

  AimAtModel();
  for (int frame = 1; frame <= 240; ++frame) {
    Step();
    scale.Frame(kTurnStart * 1.3f);
    boxScale.Frame(kBoxStart * 1.1f);
    const float expected = yaw.Frame(Vec3(0, static_cast<float>(engine.time().time) * speed, 0)).y;
    ExpectNear(turning.up(), Vec3(0, 1, 0), kTol, "upright at frame " + std::to_string(frame));
    ASSERT_NEAR(math::DeltaAngle(expected, turning.eulerAngles().y), 0.0f, 0.05f) << "frame " << frame;
  }
  ExpectNear(turning.localScale(), scale.value(), kTol, "model while hovered");
  ExpectNear(box.localScale(), boxScale.value(), kTol, "box while hovered");
  ASSERT_EQ(modelSound->plays().size(), 1u);
  EXPECT_EQ(modelSound->plays()[0].clip, "hover-model");
  EXPECT_FLOAT_EQ(modelSound->plays()[0].volume, 0.9f);

  const Quat held = turning.rotation();
  AimAway();
  for (int frame = 1; frame <= 240; ++frame) {
    Step();
    scale.Frame(kTurnStart, /*stopped=*/true);
    boxScale.Frame(kBoxStart);
    ASSERT_EQ(turning.rotation(), held) << "turned on at frame " << frame << " after leaving";
    if (frame == 60) {
      // One second out: the box is back, the model still on its way.
      ExpectNear(box.localScale(), kBoxStart, kTol, "box one second out");
      ExpectNear(turning.localScale(), scale.value(), kTol, "model one second out");
    }
  }
  ExpectNear(turning.localScale(), scale.value(), kTol, "model after leaving");
}

INSTANTIATE_TEST_SUITE_P(Speeds, HoverModelSpeeds,
                         ::testing::Values(SpeedCase{"Default60DegreesPerSecond", 60},
                                           SpeedCase{"Set45DegreesPerSecond", 45}),
                         RowName());

}  // namespace
}  // namespace arhome
