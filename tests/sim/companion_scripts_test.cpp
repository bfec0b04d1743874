// The nod, companion and fireworks scripts of sim/scripts, played as the README says.

#include <gtest/gtest.h>

#include <string>

#include "tests/sim/script_timeline.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

std::size_t At(const std::string& t, const std::string& part) { return t.find(part); }

TEST(NodScript, DetectsANodFocusesTheBoxIgnoresAShakeAndAnswersTheBoxWithTheNextNod) {
  const std::string t = Play("nod.json");
  EXPECT_TRUE(Has(t, "in scene \"Nods\""));
  EXPECT_TRUE(Has(t, "[   81   1.350s] watch    head nods: 1\n"));
  EXPECT_TRUE(Has(t, "[  150   2.500s] info     onFocus\n"));
  EXPECT_TRUE(Has(t, "watch    message box: focused, shown, scale 1.10, text 1.40\n"));
  // The shake leaves the count and the box as they were.
  const std::size_t shake = At(t, "script   the head shakes 10 degrees over 0.6 s");
  const std::size_t quickNod = At(t, "script   the head nods 8 degrees over 0.2 s");
  ASSERT_NE(shake, std::string::npos);
  ASSERT_LT(shake, quickNod);
  const std::string whileShaking = t.substr(shake, quickNod - shake);
  EXPECT_FALSE(Has(whileShaking, "head nods: 2"));
  EXPECT_FALSE(Has(whileShaking, "ungaze"));
  EXPECT_FALSE(Has(whileShaking, "+++ +++ +++"));

  EXPECT_EQ(Lines(t, "info     +++ +++ +++").size(), 1u);
  EXPECT_TRUE(Has(t, "[  312   5.200s] watch    head nods: 2\n"));
  EXPECT_TRUE(Has(t, "[  323   5.383s] watch    message box: answered yes, hidden, scale 1.10, text 1.40\n"));
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(CompanionsScript, MirrorsCountsAnswersANodRoarsAndFliesToTheOpenHand) {
  const std::string t = Play("companions.json");
  EXPECT_TRUE(Has(t, "in scene \"Companions\""));
  // After the step to (0.5, 1.6, -0.5) the figure stands at (0 + 0.5, 0, 3 + 0.5).
  EXPECT_TRUE(Has(t, "watch    figure: at (0.50, 0.00, 3.50), turned (0.00, -180.00, 0.00), standing\n"));
  EXPECT_TRUE(Has(t, "[  196   3.267s] watch    squat label: \"下蹲了 <size=24>1</size> 次\"\n"));
  EXPECT_TRUE(Has(t, "[  226   3.767s] watch    count sound: 1 plays, the last squat\n")) << "half a second later";
  EXPECT_TRUE(Has(t, "watch    jump label: \"跳起了 <size=24>1</size> 次\"\n"));
  EXPECT_TRUE(Has(t, "watch    squat label: \"下蹲了 <size=24>2</size> 次\"\n"));
  EXPECT_FALSE(Has(t, "<size=24>3</size>"));
  EXPECT_EQ(Lines(t, "watch    figure colour: ").size(), 2u) << "white, then one colour for the one nod";
  EXPECT_TRUE(Has(t, "), nod\n"));
  EXPECT_TRUE(Has(t, "[  600  10.000s] info     hovered\n"));
  EXPECT_TRUE(Has(t, "roars 2, sounds 2\n"));
  EXPECT_TRUE(Has(t, "watch    dragon: at (-1.00, 2.00, 2.50)")) << "at its perch";
  // The small dragon reaches the thumb tip and hovers about it; once the hand is lost it stays.
  const auto hand = Lines(t, "watch    hand dragon: ");
  ASSERT_GE(hand.size(), 3u);
  EXPECT_NE(hand.back().find("at (0.30, 1.30, 0.4"), std::string::npos) << hand.back();
  const std::size_t lost = At(t, "script   right hand lost");
  ASSERT_NE(lost, std::string::npos);
  EXPECT_FALSE(Has(t.substr(lost), "hand dragon: "));
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(FireworksScript, SilenceLaunchesNothingNoiseSendsUpChangesAndTheBeatMediumFireworksWithABlueLight) {
  const std::string t = Play("fireworks.json");
  EXPECT_TRUE(Has(t, "in scene \"Fireworks\""));
  EXPECT_TRUE(Has(t, "(and 117 more times in the frames up to 119: \"ʵʱ������0.1 ���ࣺ40�����ʣ�0\")"))
      << "the silence line, every frame";
  const std::size_t noise = At(t, "script   \"Music\" plays noise at 0.3, looping");
  const std::size_t beat = At(t, "script   \"Music\" plays beat of 120 a minute, 880 Hz at 1, looping");
  ASSERT_NE(noise, std::string::npos);
  ASSERT_LT(noise, beat);
  EXPECT_FALSE(Has(t.substr(0, noise), "fireworks in the air: 0 sized, 1 change"));
  const std::string quiet = t.substr(noise, beat - noise);
  EXPECT_TRUE(Has(quiet, "[  180   3.000s] watch    fireworks in the air: 0 sized, 2 change\n")) << "one a second";
  EXPECT_FALSE(Has(quiet, "watch    light: ")) << "a change firework leaves the light";
  EXPECT_FALSE(Has(quiet, "watch    launch point: ")) << "and the launch point";

  EXPECT_EQ(Lines(t, "info     �����е��̻���").size(), 5u) << "one medium firework a second, 5 s to 9 s";
  EXPECT_TRUE(Has(t, "watch    light: intensity 1.60, colour RGBA(0.000, 0.000, 1.000, 1.000)\n"));
  EXPECT_TRUE(Has(t, "watch    stage animator: speed 3.5"));
  EXPECT_TRUE(Has(t, "watch    launch point: height 4.51\n"));
  EXPECT_TRUE(Has(t, "[  615  10.250s] watch    launch point: height 2.00\n")) << "back after the last jump";
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

TEST(FireworksScript, InTheFixSceneEachSizeHasItsOwnTemplateAndCopiesLiveFiveSeconds) {
  const std::string t = Play("fireworks.json", "FireworksFix");
  EXPECT_TRUE(Has(t, "in scene \"FireworksFix\""));
  EXPECT_TRUE(Has(t, "[  240   4.000s] watch    fireworks in the air: 0 small, 0 medium, 0 big, 3 change\n"));
  EXPECT_TRUE(Has(t, "[  420   7.000s] watch    fireworks in the air: 0 small, 3 medium, 0 big, 2 change\n"))
      << "the change firework of 2 s gone at 7 s";
  EXPECT_TRUE(Has(t, "[  540   9.000s] watch    fireworks in the air: 0 small, 5 medium, 0 big, 0 change\n"));
  EXPECT_TRUE(Has(t, "[  600  10.000s] watch    fireworks in the air: 0 small, 4 medium, 0 big, 0 change\n"))
      << "the first medium firework gone 5 s after its launch";
  EXPECT_EQ(Lines(t, "info     �����е��̻���").size(), 5u);
  EXPECT_TRUE(Has(t, "error lines: 0"));
}

// ---------------------------------------------------------------- the verbs these scripts use

struct VerbCase {
  const char* name;
  const char* action;
  const char* error;
};

class BadMotionOrMusic : public ::testing::TestWithParam<VerbCase> {};

TEST_P(BadMotionOrMusic, IsRefusedWithAMessageNamingTheAction) {
  EXPECT_EQ(Refusal(std::string(R"({"actions":[{"at":0,)") + GetParam().action + "}]}"), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMotionOrMusic,
    ::testing::Values(VerbCase{"NodBeyondAQuarterTurn", R"("do":"nod","degrees":120)",
                               "action 1 (\"nod\"): \"degrees\" must be a number of degrees from 0 to 90"},
                      VerbCase{"ShakeWithoutTime", R"("do":"shake","seconds":0)",
                               "action 1 (\"shake\"): \"seconds\" must be a number of seconds from 0.05 to 10"},
                      VerbCase{"SquatDeeperThanAPerson", R"("do":"squat","metres":3)",
                               "action 1 (\"squat\"): \"metres\" must be a number of metres from 0 to 2"},
                      VerbCase{"PlayAnUnknownClip", R"("do":"play","target":"Music","clip":"song")",
                               "action 1 (\"play\"): \"clip\" must be one of beat, noise, silence, tone"},
                      VerbCase{"PlayLongerThanAMinute", R"("do":"play","target":"Music","clip":"noise","seconds":600)",
                               "action 1 (\"play\"): \"seconds\" must be a number of seconds from 0.1 to 60"},
                      VerbCase{"PlayLouderThanFullScale", R"("do":"play","target":"Music","clip":"tone","amplitude":2)",
                               "action 1 (\"play\"): \"amplitude\" must be a number from 0 to 1"}),
    RowName());

}  // namespace
}  // namespace arhome
