#include "widgets/search/search_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "home/room/head_follow.h"
#include "platform/physics/physics.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using widgets::SearchBack;
using widgets::SearchPop;

Vec3 Along(Vec3 from, Vec3 to, float w) { return from + (to - from) * w; }

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// The wearer stands at kHead; the bar hangs 1.2 m ahead of the content's centre, which
// trails the head; the background panel stands 2.5 m ahead with the docking place in
// front of its top edge, and the ten slots in two rows across it.
class SearchBarScene : public XrFixture {
 protected:
  static inline const Vec3 kHead{0, 1.6f, 0};
  static inline const Vec3 kBarOffset{0, -0.3f, 1.2f};
  static inline const Vec3 kDock{0, 1.9f, 2.4f};
  static inline const Vec3 kBackground{0, 1.6f, 2.5f};
  static inline const Vec3 kBackgroundScale{2, 1.2f, 1};
  static inline const Vec3 kCardStart{0, 1.6f, 2.55f};
  static inline const Vec3 kController{0.2f, 1.25f, 0.25f};

  virtual double dt() const { return 1.0 / 60; }
  void Frames(int n) { Step(n, dt()); }
  int FramesFor(double seconds) const { return static_cast<int>(std::ceil(seconds / dt() - 1e-6)); }

  void SetUp() override {
    driver().SetHeadPose(kHead, math::Identity());
    GameObject& rig = engine.CreateObject("SearchRig");
    rig.transform().SetPosition(kHead);
    center = Ref<GameObject>(rig);
    GameObject& b = engine.CreateObject("SearchBar", &rig.transform());
    b.transform().SetLocalPosition(kBarOffset);
    b.AddComponent<BoxCollider>().size = {0.6f, 0.1f, 0.05f};
    follow = Ref<home::head_follow>(b.AddComponent<home::head_follow>());
    follow->HeadCenter = center;
    pop = Ref<SearchPop>(b.AddComponent<SearchPop>());
    bar = Ref<GameObject>(b);
    GameObject& rest = engine.CreateObject("BarRest", &rig.transform());
    rest.transform().SetLocalPosition(kBarOffset);
    GameObject& dock = engine.CreateObject("BarDock");
    dock.transform().SetPosition(kDock);

    GameObject& bg = engine.CreateObject("SearchBackground");
    bg.transform().SetPosition(kBackground);
    bg.transform().SetLocalScale(kBackgroundScale);
    BoxCollider& bgCollider = bg.AddComponent<BoxCollider>();
    bgCollider.size = {1, 1, 0.02f};
    bgCollider.SetEnabled(false);
    back = Ref<SearchBack>(bg.AddComponent<SearchBack>());
    background = Ref<GameObject>(bg);
    back->BackPos = &rest.transform();
    back->MainBar = bar;
    back->ColliderBG = background;
    back->TargetScale = Vec3(2);  // the scene's value is replaced at start
    pop->TargetPos = &dock.transform();
    pop->ColliderBG = background;
    for (int i = 0; i < SearchBack::kCards; ++i) {
      GameObject& slot = engine.CreateObject("P" + std::to_string(i));
      slot.transform().SetPosition({-0.8f + 0.4f * static_cast<float>(i % 5), i < 5 ? 1.8f : 1.4f, 2.45f});
      GameObject& card = engine.CreateObject("Card" + std::to_string(i));
      card.transform().SetPosition(kCardStart);
      card.transform().SetLocalScale(Vec3(0.3f));
      back.get()->*SearchBack::kSlots[i] = &slot.transform();
      back.get()->*SearchBack::kCardFields[i] = Ref<GameObject>(card);
      slots.push_back(Ref<GameObject>(slot));
      cards.push_back(Ref<GameObject>(card));
    }
    AimAway();
    Frames(3);
  }

  void AimAt(Vec3 target) { PointLaser(kController, target); }
  void AimAway() { PointLaser(kController, kController + Vec3(0, 1, 0.3f)); }
  // At the background's right side, from a hand held out to the right: a line the bar
  // does not cross on its way back.
  void AimAtBackgroundSide() { PointLaser({0.5f, 1.25f, 0.25f}, kBackground + Vec3(0.6f, 0, 0)); }
  bool BarCollider() const { return bar->GetComponent<BoxCollider>()->enabled(); }
  bool BackgroundCollider() const { return background->GetComponent<BoxCollider>()->enabled(); }
  Vec3 BarAt() const { return bar->transform().position(); }

  // Touches the bar and lets it dock. The laser, left where the bar was, meets the
  // background behind it, which the docking switched on: it grows meanwhile, and is
  // left to shrink back before the laser comes to it again.
  void Dock() {
    AimAt(BarAt());
    Frames(FramesFor(1));
    AimAway();
    Frames(FramesFor(0.7));
    ASSERT_EQ(background->transform().localScale(), kBackgroundScale);
  }

  Ref<GameObject> center, bar, background;
  Ref<home::head_follow> follow;
  Ref<SearchPop> pop;
  Ref<SearchBack> back;
  std::vector<Ref<GameObject>> slots, cards;

  std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const LogEntry& e : engine.log().Entries())
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }
};

// The scene at a headset's frame rate (the row's).
class SearchBar : public SearchBarScene, public ::testing::WithParamInterface<FrameRate> {
 protected:
  double dt() const override { return GetParam().dt; }
};

TEST_P(SearchBar, DocksWhenThePointerTouchesItAndStopsFollowingTheHeadUntilReleased) {
  ASSERT_TRUE(BarCollider());
  ASSERT_FALSE(BackgroundCollider());
  const Vec3 start = BarAt();
  ExpectNear(start, kHead + kBarOffset, 1e-5f, "the bar at rest");

  AimAt(start);
  Frames(1);
  EXPECT_FALSE(BarCollider());
  EXPECT_TRUE(BackgroundCollider());
  EXPECT_FALSE(follow->enabled());
  const int frames = FramesFor(1);
  for (int k = 1; k < frames; ++k) {
    ExpectNear(BarAt(), Along(start, kDock, OutExpo(k * dt())), 1e-5f, "docking frame " + std::to_string(k));
    Frames(1);
  }
  ExpectNear(BarAt(), kDock, 1e-5f, "docked after 1 s");

  // Leaving the bar, and the wearer walking and turning, change nothing.
  AimAway();
  driver().SetHeadPose({0.5f, 1.6f, 0.3f}, math::Euler(0, 40, 0));
  Frames(FramesFor(2));
  EXPECT_FALSE(BarCollider());
  EXPECT_TRUE(BackgroundCollider());
  EXPECT_FALSE(follow->enabled());
  EXPECT_EQ(center->transform().position(), kHead) << "the content's centre stays";
  ExpectNear(BarAt(), kDock, 1e-5f, "still docked");
}

TEST_P(SearchBar, AReleaseOnTheBackgroundSendsTheBarBackAndFliesEachCardInWholeSeconds) {
  ASSERT_NO_FATAL_FAILURE(Dock());
  // A slot that moves while the bar is docked is flown to where it is at the release.
  slots[3]->transform().SetPosition({0.3f, 2.1f, 2.3f});
  const Vec3 restAtRelease = back->BackPos->position();
  engine.random().Seed(2024);
  Random draws(2024);
  std::vector<int> moveSeconds, growSeconds;
  for (int i = 0; i < SearchBack::kCards; ++i) moveSeconds.push_back(draws.Range(1, 5));
  for (int i = 0; i < SearchBack::kCards; ++i) growSeconds.push_back(draws.Range(1, 5));

  AimAt(kBackground);
  Frames(1);
  Press();
  Frames(FramesFor(1));  // held well past the click interval
  ASSERT_TRUE(BarCollider() == false && follow->enabled() == false) << "nothing before the release";
  const Vec3 barFrom = BarAt();
  std::vector<Vec3> from;
  for (const auto& c : cards) from.push_back(c->transform().position());
  Release();
  Frames(1);
  // The bar's collider is on again, so the laser must not meet the bar on its way back.
  AimAway();
  EXPECT_FALSE(BackgroundCollider());
  EXPECT_TRUE(BarCollider());
  EXPECT_TRUE(follow->enabled());

  std::vector<int> arrived(SearchBack::kCards, 0), grown(SearchBack::kCards, 0);
  const int last = FramesFor(4);
  for (int k = 1; k <= last; ++k) {
    if (k == FramesFor(1)) ExpectNear(BarAt(), restAtRelease, 1e-5f, "the bar back after 1 s");
    if (k == 1) ExpectNear(BarAt(), Along(barFrom, restAtRelease, OutExpo(dt())), 1e-5f, "the bar's first step");
    for (int i = 0; i < SearchBack::kCards; ++i) {
      const Transform& card = cards[i]->transform();
      if (!arrived[i] && card.position() == slots[i]->transform().position()) arrived[i] = k;
      if (!grown[i] && card.localScale() == Vec3(1)) grown[i] = k;
    }
    if (k < last) Frames(1);
  }
  for (int i = 0; i < SearchBack::kCards; ++i) {
    EXPECT_EQ(arrived[i], FramesFor(moveSeconds[i])) << "card " << i << " flies for " << moveSeconds[i] << " s";
    EXPECT_EQ(grown[i], FramesFor(growSeconds[i])) << "card " << i << " grows for " << growSeconds[i] << " s";
  }
  EXPECT_EQ(cards[3]->transform().position(), Vec3(0.3f, 2.1f, 2.3f));
  for (const auto& c : cards) EXPECT_EQ(c->transform().localScale(), Vec3(1));
  EXPECT_EQ(back->TargetScale, Vec3(1));
  // Ten cards with two draws each: the durations are not all alike.
  EXPECT_NE(std::count(moveSeconds.begin(), moveSeconds.end(), moveSeconds[0]), SearchBack::kCards);
}

TEST_P(SearchBar, FollowsTheHeadAgainAfterTheRelease) {
  ASSERT_NO_FATAL_FAILURE(Dock());
  const Vec3 walked{0.5f, 1.6f, 0.3f};
  driver().SetHeadPose(walked, math::Identity());
  Frames(FramesFor(1));
  EXPECT_EQ(center->transform().position(), kHead);
  AimAt(kBackground);
  Frames(1);
  Press();
  Frames(2);
  Release();
  Frames(1);
  AimAway();
  const Vec3 first = center->transform().position();
  EXPECT_GT(first.x, 0) << "the centre sets off toward the head in the release's frame";
  Frames(FramesFor(3));
  ExpectNear(center->transform().position(), walked, 1e-3f, "the centre back at the head");
}

TEST_P(SearchBar, TheBackgroundGrowsUnderThePointerShrinksWhilePressedAndIsLeftWhenItsColliderGoes) {
  ASSERT_NO_FATAL_FAILURE(Dock());
  const Vec3 rest = kBackgroundScale;
  Transform& bg = background->transform();
  AimAtBackgroundSide();
  Frames(1);
  ExpectNear(bg.localScale(), Along(rest, rest * 1.05f, OutExpo(dt() / 0.7)), 1e-5f, "the entry's first step");
  Frames(FramesFor(0.7) - 1);
  EXPECT_EQ(bg.localScale(), rest * 1.05f);
  Press();
  Frames(FramesFor(0.7));
  EXPECT_EQ(bg.localScale(), rest * 0.8f);
  Release();
  Frames(1);
  EXPECT_EQ(bg.localScale(), rest * 0.8f) << "the release leaves the pressed size";
  // With its collider off, the pointer is off the background from the next frame.
  Frames(FramesFor(0.7));
  EXPECT_EQ(bg.localScale(), rest);
}

INSTANTIATE_TEST_SUITE_P(Rates, SearchBar, ::testing::ValuesIn(kFrameRates), RowName());

TEST_F(SearchBarScene, ABarWithoutItsHeadFollowIsOneErrorLineAndStaysWhereItIs) {
  engine.Destroy(*follow);
  Frames(1);
  const Vec3 at = BarAt();
  AimAt(at);
  Frames(FramesFor(1));
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"MissingReference in SearchPop on \"SearchBar\" (OnPointerEnter): "
                                                    "\"SearchBar\" has no head_follow"}));
  EXPECT_EQ(BarAt(), at);
}

TEST_F(SearchBarScene, AMissingCardIsOneErrorLineAndTheCardsBeforeItStillFly) {
  ASSERT_NO_FATAL_FAILURE(Dock());
  back->Card7 = nullptr;
  AimAt(kBackground);
  Frames(1);
  Press();
  Frames(1);
  Release();
  Frames(1);
  AimAway();
  Frames(FramesFor(4));
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"MissingReference in SearchBack on \"SearchBackground\" "
                                                    "(OnPointerUp): a reference to GameObject is none"}));
  for (int i = 0; i < SearchBack::kCards; ++i)
    EXPECT_EQ(cards[i]->transform().position() == slots[i]->transform().position(), i < 7) << "card " << i;
  EXPECT_TRUE(follow->enabled()) << "the bar went back before the cards flew";
}

}  // namespace
}  // namespace arhome
