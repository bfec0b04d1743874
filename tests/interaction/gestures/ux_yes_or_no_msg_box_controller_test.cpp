/*
 * Runs a yes/no message box in a simulated headset and checks when a gaze focuses it, how it
 * scales, and which head movements count as a nodded yes. A test builds a box, poses the head and
 * steps frames; the box shows its result in its public fields, its scale and the log. The nod
 * tests first wait out the start delay through a helper that also empties the log, so later counts
 * cover just the frames under test. Window cases write the pitch history directly, while head
 * cases let it fill as frames pass.
 */
#include "interaction/gestures/ux_yes_or_no_msg_box_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome::interaction {
namespace {

// Table rows print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload through the namespace it shares with the case types; without it a
// failing row would print as raw bytes. The constraint limits it to types with a name member.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using Lines = std::vector<std::string>;

constexpr Vec3 kHead{0, 1.6f, 0};

class MsgBoxTest : public XrFixture {
 protected:
  // A box 2 m ahead, `below` metres under the eyes, with its collider on a child on the
  // gazable layer and the "UI"/"Text" children it animates.
  UX_YesOrNo_MsgBoxController& Box(const char* name = "MsgBox", float below = 0, bool withText = true, float x = 0) {
    GameObject& box = engine.CreateObject(name);
    box.transform().SetPosition({x, kHead.y - below, 2});
    GameObject& frame = engine.CreateObject("Frame", &box.transform());
    frame.SetLayer(layers::NameToLayer(engine, "GazableLayer"));
    // The slab is centred on the box, so the face the gaze meets lies 0.025 m nearer than the
    // box's own position. As a child it follows the box when a test moves it.
    frame.AddComponent<BoxCollider>().size = {1, 1, 0.05f};
    if (withText) {
      GameObject& ui = engine.CreateObject("UI", &box.transform());
      engine.CreateObject("Text", &ui.transform());
    }
    return box.AddComponent<UX_YesOrNo_MsgBoxController>();
  }
  static Vec3 TextScale(UX_YesOrNo_MsgBoxController& b) { return b.transform().Find("UI/Text")->localScale(); }

  // Positive pitch looks down. A yaw of 90 turns the gaze off a box that stands straight ahead.
  void Look(float pitch, float yaw = 0) { driver().SetHeadPose(kHead, math::Euler(pitch, yaw, 0)); }
  // Steps past the box's 0.3 s wait, looking at it, and forgets the log.
  void Focus(UX_YesOrNo_MsgBoxController& b, float pitch = 0) {
    Look(pitch);
    // At 60 frames a second a fresh box gains focus on its 20th frame, so this is just enough. The
    // assertion below ends only this helper: on failure the log stays uncleared and the calling
    // test runs on.
    Step(20);
    ASSERT_TRUE(b.onFocus);
    log().Clear();
  }
  Lines Logged() { return log().Texts(); }
};

// ---------------------------------------------------------------- focus

struct DelayCase {
  const char* name;
  int fps;
  int firstFocusedFrame;  // the frame after the one whose time reaches start + 0.3 s
};

class GazeDelay : public MsgBoxTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(GazeDelay, TheBoxIgnoresTheGazeForItsFirstThreeTenthsOfASecondThenGrowsAThirdOfTheGapAFrame) {
  const double dt = 1.0 / GetParam().fps;
  auto& box = Box();
  Look(0);
  for (int frame = 1; frame < GetParam().firstFocusedFrame; ++frame) {
    Step(1, dt);
    ASSERT_FALSE(box.onFocus) << "frame " << frame;
    ASSERT_EQ(box.transform().localScale(), Vec3(1)) << "frame " << frame;
  }
  EXPECT_EQ(log().Count("onFocus"), 0u);
  Step(1, dt);
  EXPECT_TRUE(box.onFocus);
  EXPECT_EQ(log().Count("onFocus"), 1u);
  // A focused frame closes the share t = 20 * dt of the gap to the targets, 1.1 for the box and
  // 1.4 for its text. At 60 fps t is 1/3: the box goes from 1 to 1.0333, then to 1.1 - 0.1 *
  // (2/3)^2 = 1.0556. At 90 fps t is 0.2222, so each frame moves it less.
  const float t = static_cast<float>(dt) * 20;
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 1 + 0.1f * t);
  EXPECT_FLOAT_EQ(TextScale(box).y, 1 + 0.4f * t);
  Step(1, dt);
  EXPECT_FLOAT_EQ(box.transform().localScale().z, 1.1f - 0.1f * (1 - t) * (1 - t));
  EXPECT_EQ(log().Count("onFocus"), 1u) << "logged when the focus begins only";
}

// The clock starts on frame 1. At 60 fps 0.3 s is 18 frames, reached on frame 19, with focus on
// 20. At 72 fps it is 21.6, so 22 frames, reached on 23, with focus on 24. At 90 fps it is 27,
// reached on 28, with focus on 29.
INSTANTIATE_TEST_SUITE_P(Rates, GazeDelay,
                         ::testing::Values(DelayCase{"At60Hz", 60, 20}, DelayCase{"At72Hz", 72, 24},
                                           DelayCase{"At90Hz", 90, 29}),
                         RowName());

TEST_F(MsgBoxTest, StartLogsSetVisibleAndLookingAwayUngazesAndForgetsTheHistory) {
  auto& box = Box();
  Step();
  EXPECT_EQ(Logged(), Lines{"setVisible"});
  Focus(box);
  // A level head leaves only zeros in the history, so without this mark the comparison with 40
  // zeros would hold even if nothing were reset.
  box.headRotation[7] = Vec3(3, 0, 0);
  Look(0, 90);
  Step();
  EXPECT_FALSE(box.onFocus);
  EXPECT_EQ(Logged(), Lines{"ungaze"});
  EXPECT_EQ(box.headRotation, std::vector<Vec3>(40, Vec3(0)));
  Step();
  EXPECT_EQ(log().Count("ungaze"), 1u) << "only when the focus ends";
}

TEST_F(MsgBoxTest, ABoxIsKnownByItsNameSoAnotherOfTheSameNameFocusesIt) {
  auto& shown = Box("MsgBox", 0, true, 3);  // off to the right: the gaze misses it
  auto& twin = Box("MsgBox");
  auto& other = Box("OtherBox", 0, true, 6);
  Focus(twin);
  EXPECT_TRUE(shown.onFocus);
  EXPECT_FALSE(other.onFocus);
}

TEST_F(MsgBoxTest, TheGazeReachesTenMetres) {
  auto& box = Box();
  Look(0);
  box.transform().SetPosition({0, kHead.y, 10.1f});  // its face 10.075 away
  Step(20);
  EXPECT_FALSE(box.onFocus);
  // The near face is now 9.875 m away. The start delay ran out during the 20 steps before, so a
  // single step is enough to focus.
  box.transform().SetPosition({0, kHead.y, 9.9f});
  Step();
  EXPECT_TRUE(box.onFocus);
}

struct PitchCase {
  const char* name;
  float look;   // degrees, down positive
  float pitch;  // as sampled
};

class Pitches : public MsgBoxTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(Pitches, AreTheCamerasXAngleLess360AboveThreeHundred) {
  auto& box = Box();
  // The box 3 m along the look, so that the gaze finds it.
  const float a = GetParam().look * math::kDeg2Rad;
  box.transform().SetPosition(kHead + Vec3(0, -std::sin(a), std::cos(a)) * 3.0f);
  Focus(box, GetParam().look);
  Step();
  // The first line a focused frame logs is the pitch it sampled, which is why the log was emptied
  // just before this step.
  const Lines lines = Logged();
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(std::stof(lines[0]), GetParam().pitch, 1e-3f) << lines[0];
}

// The camera's angle runs from 0 to 360. A look 50 degrees up reads 310, which is above 300 and
// becomes -50; one 70 degrees up reads 290, which is not above 300 and stays as it is.
INSTANTIATE_TEST_SUITE_P(Looks, Pitches,
                         ::testing::Values(PitchCase{"Level", 0, 0}, PitchCase{"DownIsPositive", 20, 20},
                                           PitchCase{"UpIsNegative", -50, -50},
                                           PitchCase{"UpBeyondSixtyStaysAbove270", -70, 290}),
                         RowName());

TEST_F(MsgBoxTest, WithoutItsTextTheBoxStillScalesAndReportsTheMissingObjectEveryFrame) {
  auto& box = Box("MsgBox", 0, false);
  Look(0);
  Step(20);
  log().Clear();
  Step(3);
  const std::string line =
      "MissingReference in UX_YesOrNo_MsgBoxController on \"MsgBox\" (Update): the box has no child \"UI\" with a "
      "child \"Text\"";
  EXPECT_EQ(log().Count(line), 3u);
  // Focus begins on frame 20 and three more frames follow, so the gap shrinks to 2/3 four times:
  // 1.1 - 0.1 * 16/81 = 1.0802.
  const float t = 20.0f / 60;
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 1.1f - 0.1f * std::pow(1 - t, 4.0f)) << "four focused frames";
}

TEST_F(MsgBoxTest, SetPositionPutsTheBoxAlongTheHeadsForwardTurnedAsTheHeadWithoutRoll) {
  auto& box = Box();
  driver().SetHeadPose(kHead, math::Euler(10, 30, 20));
  Step();
  box.setPosition(5, 0.5f, 2);
  const Transform& head = *runtime().headCamera();
  // The distance runs along the tilted forward, so a look 10 degrees down lowers the box too,
  // while the height offset is added along the world's up.
  const Vec3 expected = kHead + head.forward() * 2.0f + Vec3(0, 0.5f, 0);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(box.transform().position()[a], expected[a], 1e-5f) << "axis " << a;
  const Vec3 euler = box.transform().eulerAngles();
  EXPECT_NEAR(euler.x, 10, 1e-3f);
  EXPECT_NEAR(euler.y, 30, 1e-3f);
  // A roll a hair below zero reads as nearly 360, so the smaller of the two distances to zero is
  // compared.
  EXPECT_NEAR(std::min(euler.z, 360 - euler.z), 0, 1e-3f);
}

// ---------------------------------------------------------------- the nod test on the window

// The 39 pitches that the frame's shift leaves at positions 0..38; the camera, level,
// adds 0 at position 39.
using Window = std::vector<float>;

Window Level(float base = 0) { return Window(39, base); }
Window With(Window w, std::initializer_list<std::pair<int, float>> at) {
  for (auto [k, v] : at) w[static_cast<std::size_t>(k)] = v;
  return w;
}
// A bump of `height` above the base that peaks at `peak`, two samples wide on each side.
Window Bump(int peak, float height, Window w = Level()) {
  // Bump(20, 5) adds 5 at position 20, 3.33 at 19 and 21, and 1.67 at 18 and 22. The peak must lie
  // in 2..36, or the slopes would write outside the 39 samples.
  for (int k = peak - 2; k <= peak + 2; ++k)
    w[static_cast<std::size_t>(k)] += height * (1 - static_cast<float>(std::abs(k - peak)) / 3);
  return w;
}

struct WindowCase {
  const char* name;
  Window window;
  Lines lines;  // after the pitch line
  int check1T = 14;
  float camera = 0;  // the pitch of the frame's own sample, at position 39
};

// The checks run in the order position, height, agreement of the ends, and each logs a longer line
// when it passes. The expected list therefore tells where a case stopped; an empty one means the
// position check failed.
const Lines kPosition = {"+++"};
const Lines kAmplitude = {"+++", "+++ +++"};
const Lines kNod = {"+++", "+++ +++", "+++ +++ +++"};

class Windows : public MsgBoxTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(Windows, AreNodsWhenThePeakSitsInTheMiddleHighEnoughAndTheEndsAgree) {
  auto& box = Box();
  box.check1T = GetParam().check1T;
  Focus(box);
  // The leading zero makes the history 40 long. The frame's shift drops it, which brings window
  // sample k to position k and leaves position 39 for the camera.
  box.headRotation.assign(1, Vec3(0));
  for (float p : GetParam().window) box.headRotation.emplace_back(p, 0, 0);
  Look(GetParam().camera);
  Step();
  Lines lines = Logged();
  ASSERT_FALSE(lines.empty());
  lines.erase(lines.begin());  // the pitch
  const bool nod = GetParam().lines == kNod;
  if (nod) lines.resize(3);  // the min, max and history lines have their own test
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(box.gotYes, nod);
  EXPECT_EQ(box.gameObject().activeSelf(), !nod);
}

// With check1T 14 and check3T 26 the peak must lie strictly between them, at 15 to 25, and the
// ends are positions 0 to 13 and 26 to 39. In the case with raised ends the last part gives 13 *
// 0.5 / 14 = 0.46, beyond the 0.3 allowed. With check1T 10 the parts give 20 / 10 = 2 and 26 / 10
// = 2.6, which is 0.6 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, Windows,
    ::testing::Values(WindowCase{"NodInTheMiddle", Bump(20, 5), kNod},
                      WindowCase{"PeakAtPosition14IsTooEarly", With(Level(), {{14, 5}}), {}},
                      WindowCase{"PeakAtPosition15", With(Level(), {{15, 5}}), kNod},
                      WindowCase{"PeakAtPosition25", With(Level(), {{25, 5}}), kNod},
                      WindowCase{"PeakAtPosition26IsTooLate", With(Level(), {{26, 5}}), {}},
                      WindowCase{"SteadyDownwardLookPeaksAtTheBack",
                                 [] {
                                   Window w;
                                   // The pitch climbs to 19 at position 38, so the highest sample
                                   // lies well past position 25.
                                   for (int k = 0; k < 39; ++k) w.push_back(0.5f * static_cast<float>(k));
                                   return w;
                                 }(),
                                 {}},
                      WindowCase{"OneAndAHalfDegreesIsTooLittle", Bump(20, 1.5f), kPosition},
                      WindowCase{"EndsHalfADegreeLower",
                                 Bump(20, 5,
                                      With(Level(), {{26, 0.5f},
                                                     {27, 0.5f},
                                                     {28, 0.5f},
                                                     {29, 0.5f},
                                                     {30, 0.5f},
                                                     {31, 0.5f},
                                                     {32, 0.5f},
                                                     {33, 0.5f},
                                                     {34, 0.5f},
                                                     {35, 0.5f},
                                                     {36, 0.5f},
                                                     {37, 0.5f},
                                                     {38, 0.5f}})),
                                 kAmplitude},
                      // Of two equal peaks the earlier one is the highest.
                      WindowCase{"EarlierOfTwoEqualPeaksIsTooEarly", With(Level(), {{10, 5}, {20, 5}}), {}},
                      // Both parts are divided by check1T: 10 samples of 2 against 13 of 2 (and the level 0) over 10.
                      WindowCase{"ShorterFirstPartStillDividesTheLastByCheck1T", Bump(20, 5, Level(2)), kAmplitude, 10},
                      // The frame's own sample, 4 down, would be the highest; it is not searched (and
                      // its 4 / 14 keeps the ends within 0.3).
                      WindowCase{"TheNewSampleTakesNoPartInTheSearch", Bump(20, 3), kNod, 14, 4}),
    RowName());

TEST_F(MsgBoxTest, ARecognisedNodLogsItsExtremesAndTheHistoryInTenthsRoundedHalfToEven) {
  auto& box = Box();
  Focus(box);
  box.headRotation.assign(1, Vec3(0));
  // Both values are exact in binary, so their tenths are true ties: 92.5 goes down to the even 92
  // and 97.5 up to the even 98. Rounding half up would give 93 for the first.
  for (float p : With(Level(), {{19, 9.25f}, {20, 9.75f}})) box.headRotation.emplace_back(p, 0, 0);
  Step();
  std::string history;
  for (int k = 0; k < 19; ++k) history += "0, ";
  history += "92, 98, ";
  for (int k = 21; k < 40; ++k) history += "0, ";
  Lines lines = Logged();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
            (Lines{"+++", "+++ +++", "+++ +++ +++", "min: 0", "max: 9.75", history}));
  EXPECT_FALSE(box.gameObject().activeSelf());
  Step(5);
  // This relies on Count matching whole lines, since the two longer lines also begin with "+++".
  EXPECT_EQ(log().Count("+++"), 1u) << "a hidden box takes no more samples";
}

// ---------------------------------------------------------------- a nod of the real head

class HeadNod : public MsgBoxTest {
 protected:
  // The box sits low enough that the wearer looks 10 degrees down at it, so that the
  // zeros of a fresh history differ from the head's pitch.
  static constexpr float kRest = 10;
  // The box's centre ends up 0.353 m under the eyes. At the nod's deepest, 16 degrees, the gaze
  // passes 0.573 m under them, still within the collider's half metre, so the nod itself does not
  // break the focus.
  UX_YesOrNo_MsgBoxController& LowBox() { return Box("MsgBox", 2 * std::tan(kRest * math::kDeg2Rad)); }
  // One frame per pitch of a nod 6 degrees deep, 5 frames down and 5 up: narrow enough
  // for the window's middle part.
  static std::vector<float> NodPitches() {
    std::vector<float> p;
    // k = 5 is the lowest point, 16 degrees, and k = 10 is back at 10, so a rest can follow
    // without a jump in pitch.
    for (int k = 1; k <= 10; ++k) p.push_back(kRest + 6 * std::sin(math::kPi * static_cast<float>(k) / 10));
    return p;
  }
  void Frames(const std::vector<float>& pitches, const std::function<void(int)>& each = nullptr) {
    for (std::size_t i = 0; i < pitches.size(); ++i) {
      Look(pitches[i]);
      // The callback runs between posing and stepping, so it can replace the pose of that one
      // frame.
      if (each) each(static_cast<int>(i));
      Step();
    }
  }
  void Rest(int frames) { Frames(std::vector<float>(static_cast<std::size_t>(frames), kRest)); }
};

TEST_F(HeadNod, AnsweredYesOnceTheWindowHoldsTheWholeNodBetweenLevelParts) {
  auto& box = LowBox();
  Focus(box, kRest);
  Rest(40);  // the zeros of the fresh history are gone
  Frames(NodPitches());
  // After the nod its lowest point stands at position 34 and moves one place forward a frame. It
  // reaches the middle on the 9th rest frame, but the way back up still weighs on the last part:
  // 5.38 / 14 = 0.38 above rest on the 11th. On the 12th 1.85 / 14 = 0.13 is left, within 0.3, and
  // the box answers.
  Rest(15);
  EXPECT_EQ(log().Count("+++ +++ +++"), 1u);
  EXPECT_TRUE(box.gotYes);
  EXPECT_FALSE(box.gameObject().activeSelf());
}

TEST_F(HeadNod, ANodRightAfterTheFocusBeginsFailsOnTheZerosOfTheFreshHistory) {
  auto& box = LowBox();
  Focus(box, kRest);
  Rest(5);
  Frames(NodPitches());
  // Long enough to carry the nod through the whole middle part. Even with its peak at position 15,
  // positions 0 to 4 still hold zeros, which keeps the first part's mean well below the last
  // part's 10.
  Rest(40);
  EXPECT_EQ(log().Count("+++ +++ +++"), 0u);
  EXPECT_TRUE(box.gameObject().activeSelf());
}

TEST_F(HeadNod, LosingTheFocusForOneFrameMidNodZeroesTheHistoryUntilItRefills) {
  auto& box = LowBox();
  Focus(box, kRest);
  Rest(40);
  Frames(NodPitches(), [this](int i) {
    if (i == 4) Look(kRest, 90);  // at the bottom, one glance aside
  });
  EXPECT_EQ(log().Count("ungaze"), 1u);
  // The focus returns on the next frame without a second wait, because the delay counts from the
  // start and not from the last loss of focus.
  EXPECT_EQ(log().Count("onFocus"), 1u);
  // The largest sample after the glance, 15.7, moves from position 35 to 15 in these frames, so it
  // passes every accepted position while the first part is still zeros.
  Rest(20);
  EXPECT_EQ(log().Count("+++ +++ +++"), 0u);
  EXPECT_FALSE(box.gotYes);

  // With the 5 frames after the glance and the 20 above, this makes 45 samples, more than the 40
  // that the history holds.
  Rest(20);
  Frames(NodPitches());
  Rest(15);
  EXPECT_EQ(log().Count("+++ +++ +++"), 1u) << "refilled: the next nod answers";
}

// ---------------------------------------------------------------- settings

struct SettingsCase {
  const char* name;
  int checkLength, check1T, check3T;
  const char* error;
};

class Settings : public MsgBoxTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(Settings, ThatReadOutsideTheHistoryOrDivideByZeroAreRefusedAtStartAndTheBoxNeverAnswers) {
  auto& box = Box();
  box.checkLength = GetParam().checkLength;
  box.check1T = GetParam().check1T;
  box.check3T = GetParam().check3T;
  // The first step runs the start, where the settings are checked, so they had to be assigned
  // before it.
  Step();
  EXPECT_EQ(log().Texts(LogLevel::Error), Lines{GetParam().error});
  Look(0);
  Step(19);
  EXPECT_TRUE(box.onFocus) << "it still focuses";
  // With valid settings this lone 5 degree peak would count as a nod on the next frame. Looping
  // over the vector's own size keeps the writes in range for each checkLength in the table.
  for (std::size_t k = 0; k < box.headRotation.size(); ++k) box.headRotation[k] = Vec3(k == 20 ? 5.0f : 0.0f, 0, 0);
  Step(10);
  EXPECT_FALSE(box.gotYes);
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(log().Count("+++"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Settings,
    ::testing::Values(
        SettingsCase{"NoFirstPart", 40, 0, 26,
                     "UX_YesOrNo_MsgBoxController on \"MsgBox\": checkLength 40, check1T 0 and check3T 26 "
                     "do not fit (1 <= check1T <= checkLength, 0 <= check3T <= checkLength); the box will "
                     "not answer"},
        SettingsCase{"FirstPartLongerThanTheHistory", 40, 41, 26,
                     "UX_YesOrNo_MsgBoxController on \"MsgBox\": checkLength 40, check1T 41 and check3T 26 "
                     "do not fit (1 <= check1T <= checkLength, 0 <= check3T <= checkLength); the box will "
                     "not answer"},
        SettingsCase{"LastPartBeyondTheHistory", 40, 14, 41,
                     "UX_YesOrNo_MsgBoxController on \"MsgBox\": checkLength 40, check1T 14 and check3T 41 "
                     "do not fit (1 <= check1T <= checkLength, 0 <= check3T <= checkLength); the box will "
                     "not answer"},
        SettingsCase{"NoHistory", 0, 14, 26,
                     "UX_YesOrNo_MsgBoxController on \"MsgBox\": checkLength 0, check1T 14 and check3T 26 "
                     "do not fit (1 <= check1T <= checkLength, 0 <= check3T <= checkLength); the box will "
                     "not answer"}),
    RowName());

TEST_F(MsgBoxTest, AHistoryLengthChangedAfterStartIsRefusedOnceAndTheBoxNeverAnswers) {
  auto& box = Box();
  Focus(box);
  // The history keeps its 40 samples, so a search over 60 would run past its end. The box has to
  // compare the two lengths on each frame, yet report the mismatch once.
  box.checkLength = 60;
  for (std::size_t k = 0; k < box.headRotation.size(); ++k) box.headRotation[k] = Vec3(k == 20 ? 5.0f : 0.0f, 0, 0);
  Step(5);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            Lines{"UX_YesOrNo_MsgBoxController on \"MsgBox\": checkLength changed to 60 after start (the history holds "
                  "40 samples); the box will not answer"});
  EXPECT_FALSE(box.gotYes);
  EXPECT_TRUE(box.gameObject().activeSelf());
}

}  // namespace
}  // namespace arhome::interaction
