// The panel that drifts to a point while hovered, the list hover scaler and the text
// that grows on hover.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "tests/widgets/hover_fixture.h"
#include "widgets/buttons/allhoverobjectscale.h"
#include "widgets/buttons/canvas_hover_follow.h"
#include "widgets/buttons/hovertext.h"

namespace arhome::widgets {
namespace {

using interaction::ARInteractiveItem;

// Base for the suites in this file. Its tests call Hover() and Out() on the item directly, so no
// laser or reticle has to be set up before a widget reacts.
class HoverScalers : public HoverFixture {
 protected:
  Ref<ARInteractiveItem> Item(const std::string& name, Vec3 position, Vec3 scale = Vec3(1)) {
    GameObject& o = Object(name, position, scale);
    return &o.AddComponent<ARInteractiveItem>();
  }
};

// ---------------------------------------------------------------- CanvasHoverFollow

class HoverFollowRates : public HoverScalers, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(HoverFollowRates, DriftsTowardItsPointWhileHoveredAndComesBackInFiveSecondsStillFacingItsTarget) {
  const double dt = GetParam().dt;
  constexpr Vec3 kStart{0, 1, 3}, kLook{0, 1.6f, 0}, kPoint{1, 2, 3};
  // The item stands where the panel starts but is a separate object, so the panel's drift never
  // moves the thing being hovered.
  Ref<ARInteractiveItem> item = Item("Item", {0, 1, 3});
  GameObject& panel = Object("Panel", kStart);
  GameObject& look = Object("LookTarget", kLook);
  GameObject& point = Object("MoveTarget", kPoint);
  GameObject& light = Object("Light", {0, 0, 0});
  GameObject& hand = Object("Hand", {0, 0, 0});
  // Both start inactive, so the checks after Hover() can only pass if the hover itself switched
  // them on.
  light.SetActive(false);
  hand.SetActive(false);
  Build("Follow", nullptr, [&](GameObject& o) {
    auto& f = o.AddComponent<CanvasHoverFollow>();
    f.MainObj = &panel;
    f.LookTarget = &look.transform();
    f.movetarget = &point.transform();
    f.m_Interactive = item;
    f.light = &light;
    f.hand = &hand;
  });
  Transform& t = panel.transform();
  // Rebuilds the expected direction from the panel's present position on each call, because the
  // direction to the look target changes as the panel moves. At kStart it is (0, 0.6, -3)
  // normalized.
  auto facesTarget = [&](const std::string& when) {
    ExpectNear(t.forward(), math::Normalized(kLook - t.position()), 1e-3f, "facing " + when);
  };
  Step(2, dt);
  EXPECT_EQ(t.position(), kStart) << "not hovered: it only turns";
  facesTarget("at rest");

  item->Hover();
  // The pulse, the light and the hand are checked before the next Step, so they must react inside
  // Hover() and not in a later update.
  EXPECT_EQ(pulses().size(), 1u);
  EXPECT_TRUE(light.activeSelf());
  EXPECT_TRUE(hand.activeSelf());
  Step(1, dt);
  ExpectNear(t.position(), OneFrame(kStart, kPoint, 10, dt), 1e-5f, "one frame of a 10 s drift");
  Step(FramesFor(25, dt), dt);
  // The drift is checked within 2 mm after 25 s, while the way back below must land exactly on
  // kStart after 5 s.
  ExpectNear(t.position(), kPoint, 2e-3f, "near the point");
  point.transform().SetPosition({-1, 1, 3});  // the point moves: the panel eases after it
  Step(FramesFor(25, dt), dt);
  ExpectNear(t.position(), {-1, 1, 3}, 2e-3f, "near the moved point");

  item->Out();
  EXPECT_FALSE(light.activeSelf());
  EXPECT_FALSE(hand.activeSelf());
  Step(FramesFor(5, dt), dt);
  EXPECT_EQ(t.localPosition(), kStart);
  // The panel gets one more frame at its final position before its facing is checked, so the turn
  // is measured from where it came to rest.
  Step(1, dt);
  facesTarget("back at its start");
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rates, HoverFollowRates, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- ALLhoverobjectscale

class ListScaler : public HoverScalers {
 protected:
  // Three items, each turned and scaled its own way, with the lists given.
  ALLhoverobjectscale& Make(std::vector<float> scaletimes, std::vector<float> movedist) {
    // Position, scale and facing differ per item, so a start value or a direction taken from the
    // wrong index shows up. The order matters: entry i of each list belongs to items[i].
    items = {Item("A", {-1, 1, 2}, {1, 2, 1}), Item("B", {0, 1, 2}, Vec3(0.5f)), Item("C", {1, 1, 2}, Vec3(2))};
    items[0]->transform().SetRotation(math::Euler(0, 90, 0));   // faces +x
    items[1]->transform().SetRotation(math::Euler(0, 180, 0));  // faces -z
    // Both flags are on by default here. A test that wants another mix changes them after Make()
    // and before its first Step.
    for (auto& i : items) i->ishoverrscale = i->ishoverrmove = true;
    ALLhoverobjectscale* made = nullptr;
    Build("Scaler", nullptr, [&](GameObject& o) {
      made = &o.AddComponent<ALLhoverobjectscale>();
      made->allinteractiveobjs = items;
      made->allscaletimes = std::move(scaletimes);
      made->allmovedist = std::move(movedist);
    });
    return *made;
  }
  std::vector<Ref<ARInteractiveItem>> items;
};

// With three entries in each list the numbers in the start lines all read 3. The short-list cases
// further down tie the second line to the size of allscaletimes.
TEST_F(ListScaler, LogsItsCountsAtStartAndTheItemCountOnEveryOut) {
  ALLhoverobjectscale& s = Make({1.5f, 2, 3}, {0.1f, 0.2f, 0.3f});
  Step();
  EXPECT_EQ(log().Texts(), (std::vector<std::string>{"3allstartscales1", "3allstartscales2", "3allstartscales"}));
  EXPECT_EQ(s.allstartscales, (std::vector<Vec3>{{1, 2, 1}, Vec3(0.5f), Vec3(2)}));
  EXPECT_EQ(s.allstartpos, (std::vector<Vec3>{{-1, 1, 2}, {0, 1, 2}, {1, 1, 2}}));
  items[1]->Out();
  items[2]->Out();
  // Items 1 and 2 are left on purpose: if the index were logged, the lines would start with 1 and
  // 2.
  EXPECT_EQ(LinesSince(3), (std::vector<std::string>{"3iiiiiiii", "3iiiiiiii"})) << "the count, not the index";
}

struct Flags {
  const char* name;
  bool scale, move;
  Vec3 scaleTarget, positionTarget;  // of item A: start scale (1, 2, 1) at (-1, 1, 2), facing +x
};

// The targets come from entry 0 of the lists given to Make(): factor 1.5 turns (1, 2, 1) into
// (1.5, 3, 1.5), and distance 0.1 along +x takes x from -1 to -0.9. A flag that is off leaves its
// target at the start value.
const Flags kFlags[] = {
    {"GrowsAndMovesAlongItsForward", true, true, {1.5f, 3, 1.5f}, {-0.9f, 1, 2}},
    {"OnlyGrows", true, false, {1.5f, 3, 1.5f}, {-1, 1, 2}},
    {"OnlyMoves", false, true, {1, 2, 1}, {-0.9f, 1, 2}},
    {"NeitherFlagDoesNothingAndOutOnlyLogs", false, false, {1, 2, 1}, {-1, 1, 2}},
};

class ListScalerFlags : public ListScaler, public ::testing::WithParamInterface<Flags> {};

TEST_P(ListScalerFlags, TheItemsFlagsChooseItsHoverAndItsOut) {
  const Flags& f = GetParam();
  Make({1.5f, 2, 3}, {0.1f, 0.2f, 0.3f});
  items[0]->ishoverrscale = f.scale;
  items[0]->ishoverrmove = f.move;
  Step();
  Transform& a = items[0]->transform();
  constexpr double dt = 1.0 / 72;
  items[0]->Hover();
  Step(1, dt);
  // The 1.5 passed here is the tween's length in seconds, not item A's factor, which happens to be
  // 1.5 too. Item B has factor 2 and takes the same 1.5 s in the test below.
  ExpectNear(a.localScale(), OneFrame({1, 2, 1}, f.scaleTarget, 1.5, dt, OutQuad), 1e-5f, "scale, one frame in");
  Step(FramesFor(1.5, dt), dt);
  EXPECT_EQ(a.localScale(), f.scaleTarget);
  // The position gets a tolerance because its target is reached through the item's rotated forward
  // vector, which carries rounding. The way back ends on the stored start, so it is compared
  // exactly.
  ExpectNear(a.position(), f.positionTarget, 1e-6f, "position");
  items[0]->Out();
  // Out logs even when both flags are off, so this holds for each of the four rows.
  EXPECT_EQ(log().Texts().back(), "3iiiiiiii");
  Step(FramesFor(1.5, dt), dt);
  EXPECT_EQ(a.localScale(), Vec3(1, 2, 1));
  EXPECT_EQ(a.position(), Vec3(-1, 1, 2));
}

INSTANTIATE_TEST_SUITE_P(Flags, ListScalerFlags, ::testing::ValuesIn(kFlags), RowName());

class ListScalerRates : public ListScaler, public ::testing::WithParamInterface<FrameRate> {};

// The grow tween still has about 1 s to run when the 1.5 s out tween begins. The out tween
// therefore outlives it and writes the last value, which is why the end can be compared exactly.
TEST_P(ListScalerRates, AnOutDuringTheHoverTweensPrevailsAndEndsExactlyAtTheStart) {
  const double dt = GetParam().dt;
  Make({1.5f, 2, 3}, {0.1f, 0.2f, 0.3f});
  Step(1, dt);
  Transform& b = items[1]->transform();
  items[1]->Hover();
  const int hovered = FramesFor(0.5, dt);
  Step(hovered, dt);
  items[1]->Out();
  Step(1, dt);
  // In that frame the grow tween takes its next step, and the out tween, which starts
  // from there, writes after it.
  const float grown = 0.5f + 0.5f * OutQuad((hovered + 1) * dt / 1.5);
  // Item B grows from 0.5 toward 1.0. After 0.5 s of 1.5 s, OutQuad(1/3) is 5/9, so it stands near
  // 0.78 when Out comes, and the way back has to start from there and not from 1.0.
  EXPECT_NEAR(b.localScale().x, grown + (0.5f - grown) * OutQuad(dt / 1.5), 1e-6f);
  Step(FramesFor(1.5, dt), dt);
  EXPECT_EQ(b.localScale(), Vec3(0.5f));
  EXPECT_EQ(b.position(), Vec3(0, 1, 2));
}

INSTANTIATE_TEST_SUITE_P(Rates, ListScalerRates, ::testing::ValuesIn(kFrameRates), RowName());

struct ShortLists {
  const char* name;
  std::vector<float> scaletimes, movedist;
  // How many items from the front have an entry in both lists, which is the smaller of the two
  // sizes: 3 factors and 1 distance cover 1 item.
  std::size_t covered;
  const char* error;
};

const ShortLists kShort[] = {
    {"FewerScaleFactors",
     {1.5f, 2},
     {0.1f, 0.2f, 0.3f},
     2,
     "ALLhoverobjectscale on \"Scaler\": allscaletimes has 2 and allmovedist 3 entries for 3 items; the items from "
     "index 2 on are left alone"},
    {"FewerDistances",
     {1.5f, 2, 3},
     {0.1f},
     1,
     "ALLhoverobjectscale on \"Scaler\": allscaletimes has 3 and allmovedist 1 entries for 3 items; the items from "
     "index 1 on are left alone"},
    {"NoEntriesAtAll",
     {},
     {},
     0,
     "ALLhoverobjectscale on \"Scaler\": allscaletimes has 0 and allmovedist 0 entries for 3 items; the items from "
     "index 0 on are left alone"},
};

class ListScalerShortLists : public ListScaler, public ::testing::WithParamInterface<ShortLists> {};

TEST_P(ListScalerShortLists, ItemsWithoutEntriesAreLeftAloneAfterOneErrorLine) {
  const ShortLists& c = GetParam();
  Make(c.scaletimes, c.movedist);
  Step();
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
  // The second start line counts the scale factors, so it reads "2allstartscales2" in the first
  // case and "0allstartscales2" in the last.
  EXPECT_EQ(log().Texts().at(1), std::to_string(c.scaletimes.size()) + "allstartscales2");
  const std::size_t mark = log().Texts().size();
  // Items without entries are hovered as well, to show that they neither change nor add an error
  // line.
  for (auto& i : items) i->Hover();
  Step(FramesFor(1.5, 1.0 / 60));
  const Vec3 starts[] = {{1, 2, 1}, Vec3(0.5f), Vec3(2)};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i]->name());
    if (i < c.covered)
      EXPECT_NE(items[i]->transform().localScale(), starts[i]);
    else
      EXPECT_EQ(items[i]->transform().localScale(), starts[i]);
  }
  for (auto& i : items) i->Out();
  // Only covered items log on Out, yet each line still gives the full item count of 3. With no
  // entries at all, no line is expected.
  EXPECT_EQ(LinesSince(mark), std::vector<std::string>(c.covered, "3iiiiiiii"));
  EXPECT_EQ(ErrorLines(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListScalerShortLists, ::testing::ValuesIn(kShort), RowName());

// ---------------------------------------------------------------- hovertext

TEST_F(HoverScalers, HovertextGrowsToTwiceOnEachHoverFromWhereItIsAndNeverShrinksOnOut) {
  Ref<ARInteractiveItem> item = Item("Text", {0, 1, 2}, {0.5f, 0.5f, 1});
  // The component sits on its own object "Grow", but the transform that grows is the one of the
  // item it refers to.
  Build("Grow", nullptr, [&](GameObject& o) { o.AddComponent<hovertext>().aRInteractiveItem = item; });
  Transform& t = item->transform();
  constexpr double dt = 1.0 / 90;
  Step(1, dt);
  item->Hover();
  Step(1, dt);
  // The target is the absolute scale 2 on each axis, not twice the start. At 1/90 s of a 2 s tween
  // OutQuad gives about 0.0111, so x goes from 0.5 to about 0.517 and z from 1 to about 1.011.
  ExpectNear(t.localScale(), OneFrame({0.5f, 0.5f, 1}, Vec3(2), 2, dt, OutQuad), 1e-6f, "one frame in");
  Step(FramesFor(2, dt), dt);
  EXPECT_EQ(t.localScale(), Vec3(2));
  item->Out();
  Step(FramesFor(2, dt), dt);
  EXPECT_EQ(t.localScale(), Vec3(2)) << "leaving never shrinks it";

  t.SetLocalScale(Vec3(3));  // something else made it bigger: the next hover brings it to 2
  item->Hover();
  Step(1, dt);
  // Starting from 3, the same step goes downward to about 2.989, which shows that the tween reads
  // the present scale on each hover.
  ExpectNear(t.localScale(), OneFrame(Vec3(3), Vec3(2), 2, dt, OutQuad), 1e-6f, "the second hover, one frame in");
  Step(FramesFor(2, dt), dt);
  EXPECT_EQ(t.localScale(), Vec3(2));
}

}  // namespace
}  // namespace arhome::widgets
