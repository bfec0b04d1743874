// The tab buttons, the card that opens a section, and the content openers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "interaction/moveable_physics_object.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "tests/widgets/hover_fixture.h"
#include "widgets/views/open_one_type.h"
#include "widgets/views/selected_simple.h"

namespace arhome::widgets {
namespace {

using interaction::ARInteractiveItem;
using interaction::MoveablePhysicsObject;

class Views : public HoverFixture {
 protected:
  // The tests call Click, Hover and Out on the item itself instead of aiming at it, so several
  // items can share the default position without getting in each other's way.
  Ref<ARInteractiveItem> Item(const std::string& name, Vec3 position = {0, 1, 2}) {
    return &Object(name, position).AddComponent<ARInteractiveItem>();
  }
  GameObject& View(const std::string& name, float alpha, bool shown) {
    GameObject& v = Object(name, {0, 0, 3});
    v.AddComponent<Image>().color.a = alpha;
    v.SetActive(shown);
    return v;
  }
  // Works on a hidden view too, but the view must have an Image, as those made by View do.
  static float Alpha(const Ref<GameObject>& v) { return v->GetComponent<Image>()->color.a; }
};

// ---------------------------------------------------------------- SelectedSimple

class Tabs : public Views {
 protected:
  // Two tabs whose views name each other's: "Photos" shows its view, "Videos" its.
  void SetUp() override {
    // Starts hidden and at 0.2, so that a fade from the view's present alpha can be told from one
    // that starts at 0.
    photos = &View("PhotosView", 0.2f, false);
    videos = &View("VideosView", 1, true);
    photosTab = Tab("PhotosTab", photos, videos);
    videosTab = Tab("VideosTab", videos, photos);
  }
  // The button's visual is a child of the item, named after the tab with "Main" added, and
  // TabRates finds it by that name. Its uneven scale of (2, 1, 1) shows that hovering multiplies
  // each axis and does not set one fixed size.
  Ref<ARInteractiveItem> Tab(const std::string& name, const Ref<GameObject>& mine, const Ref<GameObject>& other) {
    Ref<ARInteractiveItem> item = Item(name);
    GameObject& main = Object(name + "Main", {0, 0, 0}, {2, 1, 1}, &item->transform());
    Build(name + "Switch", nullptr, [&](GameObject& o) {
      auto& s = o.AddComponent<SelectedSimple>();
      s.m_Interactive = item;
      s.Main = &main;
      s.ThisView = {mine};
      s.OtherViews = {other};
    });
    return item;
  }
  Ref<GameObject> photos, videos;
  Ref<ARInteractiveItem> photosTab, videosTab;
};

TEST_F(Tabs, AClickShowsTheTabsViewsFadingThemInAndHidesTheOthers) {
  constexpr double dt = 1.0 / 72;
  Step(1, dt);
  photosTab->Click();
  // Checked before any step: the views are switched within the click itself, and only the fade
  // needs frames.
  EXPECT_TRUE(photos->activeSelf());
  EXPECT_FALSE(videos->activeSelf());
  Step(1, dt);
  // At 72 frames a second the first frame covers 1/72 of the fade. The usual out-expo curve, 1 -
  // 2^(-10t), is then at about 0.09, so the alpha is about 0.2 + 0.8 * 0.09 = 0.27. A fade that
  // began at 0 would be at about 0.09.
  EXPECT_NEAR(Alpha(photos), 0.2f + 0.8f * OutExpo(dt), 1e-6f) << "a 1 s out-expo fade from where it was";
  Step(FramesFor(1, dt), dt);
  // Compared exactly, because the fade must end on 1 itself and not merely near it.
  EXPECT_EQ(Alpha(photos), 1);

  videosTab->Click();
  Step(FramesFor(1, dt), dt);
  EXPECT_TRUE(videos->activeSelf());
  EXPECT_FALSE(photos->activeSelf());
  EXPECT_EQ(Alpha(photos), 1) << "a hidden view keeps its alpha";
  EXPECT_EQ(Alpha(videos), 1);

  videosTab->Click();  // already shown: shown again, the others hidden again
  Step(2, dt);
  EXPECT_TRUE(videos->activeSelf());
  EXPECT_FALSE(photos->activeSelf());
  EXPECT_EQ(Alpha(videos), 1);
  EXPECT_EQ(ErrorLines(), 0u);
}

class TabRates : public Tabs, public ::testing::WithParamInterface<FrameRate> {};

// The click falls between the hover and the out, while the button is enlarged. If it made the
// present scale the new rest size, the out would end at 2.2 instead of 2.
TEST_P(TabRates, HoverPulsesAndGrowsTheButtonAndLeavingBringsItBackExactlyEvenAfterAClick) {
  const double dt = GetParam().dt;
  Transform& main = *photosTab->transform().Find("PhotosTabMain");
  Step(1, dt);
  photosTab->Hover();
  // The pulse is sent by the hover itself, before any frame runs, and there is exactly one.
  ASSERT_EQ(pulses().size(), 1u);
  EXPECT_EQ(pulses()[0].duration, 0.1f);
  EXPECT_EQ(pulses()[0].frequency, 200);
  EXPECT_EQ(pulses()[0].amplitude, 0.8f);
  Step(1, dt);
  ExpectNear(main.localScale(), OneFrame({2, 1, 1}, {2.2f, 1.1f, 1.1f}, 0.7, dt), 1e-6f, "one frame in");
  Step(FramesFor(3, dt), dt);
  ExpectSettled(main.localScale(), {2.2f, 1.1f, 1.1f}, "hovered");
  photosTab->Click();
  photosTab->Out();
  Step(FramesFor(0.7, dt), dt);
  // Exact equality holds only if the out ends on the scale the button had at the start. Dividing
  // the enlarged scale by 1.1 could leave a rounding error.
  EXPECT_EQ(main.localScale(), Vec3(2, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Rates, TabRates, ::testing::ValuesIn(kFrameRates), RowName());

// ---------------------------------------------------------------- YoutubeCardClick

TEST_F(Views, ACardClickShowsItsSectionAndHidesTheContentEachTime) {
  Ref<ARInteractiveItem> item = Item("Card");
  GameObject& section = View("Section", 1, false);
  GameObject& detail = View("Detail", 1, false);
  GameObject& list = View("List", 1, true);
  Build("Opener", nullptr, [&](GameObject& o) {
    auto& c = o.AddComponent<YoutubeCardClick>();
    c.m_Interactive = item;
    c.OpenSection = {&section, &detail};
    c.HideContent = {&list};
  });
  // Listens to the same item as the opener above, so every click also runs an opener with nothing
  // to show or hide.
  Build("Empty", nullptr, [&](GameObject& o) { o.AddComponent<YoutubeCardClick>().m_Interactive = item; });
  Step();
  // The second click must leave the same state as the first: the opener sets the views and does
  // not toggle them.
  for (int click = 0; click < 2; ++click) {
    item->Click();
    EXPECT_TRUE(section.activeSelf());
    EXPECT_TRUE(detail.activeSelf());
    EXPECT_FALSE(list.activeSelf());
  }
  EXPECT_EQ(ErrorLines(), 0u) << "empty lists are skipped";
}

// ---------------------------------------------------------------- OpenOneType

class Openers : public Views {
 protected:
  // The page with the opener's item and the content template on it; a start point at
  // (0, 1, 0) facing along +z (or turned by `yaw`).
  OpenOneType& Opener(Vec3 templateScale, bool carried = true, float yaw = 0) {
    page = &Object("Page", {0, 1.5f, 3});
    // The button is a child of the page that a successful click hides. Tests that click again can
    // do so because they call Click on the item directly.
    button = &Object("OpenButton", {0, -0.3f, 0}, Vec3(1), &page->transform()).AddComponent<ARInteractiveItem>();
    Build("Content", &page->transform(), [&](GameObject& o) {
      // With the page at (0, 1.5, 3) the template stands at (0.5, 1.5, 3), well away from where
      // the copies are expected, so a copy left at the template's place would be noticed.
      o.transform().SetLocalPosition({0.5f, 0, 0});
      o.transform().SetLocalScale(templateScale);
      o.transform().SetLocalEulerAngles({0, 30, 0});
      o.AddComponent<BoxCollider>().size = Vec3(0.5f);
      if (carried) o.AddComponent<MoveablePhysicsObject>();
    });
    GameObject& start = Object("StartPoint", {0, 1, 0});
    start.transform().SetLocalEulerAngles({0, yaw, 0});
    // Filled in by the builder below, which must have run before the reference is returned.
    OpenOneType* opener = nullptr;
    Build("Opener", nullptr, [&](GameObject& o) {
      opener = &o.AddComponent<OpenOneType>();
      opener->m_Interactive = button;
      opener->Opened_content = page->transform().Find("Content")->gameObject();
      opener->startpoint = &start.transform();
      opener->MainPage = page;
    });
    return *opener;
  }
  // Looks only among the root objects, so a copy left under the page would not be counted. The
  // template keeps the name "Content" and is not matched.
  std::vector<GameObject*> Copies() {
    std::vector<GameObject*> out;
    for (GameObject* root : engine.RootObjects())
      if (root->name() == "Content(Clone)") out.push_back(root);
    return out;
  }
  Ref<GameObject> page;
  Ref<ARInteractiveItem> button;
};

struct OpenCase {
  const char* name;
  Vec3 templateScale;
  float yaw;
  Vec3 copyScale, copyAt;
};

// The expected places lie 4 along the start point's facing and 2 above it: from (0, 1, 0) facing
// +z that is (0, 3, 4), and with a yaw of 90, which faces +x, it is (4, 3, 0). The copy has a
// fifth of the template's scale, so 2 becomes 0.4.
const OpenCase kOpen[] = {
    {"UnitTemplateAhead", Vec3(1), 0, Vec3(0.2f), {0, 3, 4}},
    {"DoubleTemplateAhead", Vec3(2), 0, Vec3(0.4f), {0, 3, 4}},
    {"StartPointTurnedRight", Vec3(1), 90, Vec3(0.2f), {4, 3, 0}},
};

class OpenerCases : public Openers, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenerCases, AClickPutsASmallCopyInFrontOfTheStartPointInTheLasersHoldAndHidesThePage) {
  const OpenCase& c = GetParam();
  OpenOneType& opener = Opener(c.templateScale, true, c.yaw);
  // Lets the opener start before the click. What follows is checked without another step, so the
  // copy, the hold and the hiding all have to happen within the click.
  Step();
  button->Click();
  const std::vector<GameObject*> copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  const Transform& copy = copies[0]->transform();
  EXPECT_EQ(copy.parent(), nullptr) << "a top-level object";
  ExpectNear(copy.localScale(), c.copyScale, 1e-6f, "scale");
  ExpectNear(copy.position(), c.copyAt, 1e-5f, "place");
  ExpectAngles(copy.eulerAngles(), {0, 30, 0}, 1e-3f, "the template's rotation");
  auto* item = copies[0]->GetComponent<ARInteractiveItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->SelectingRaycaster(), &Raycaster(xr::ControllerAnchor::RightLaserAnchor)) << "held by the laser";
  EXPECT_FALSE(runtime().reticleVisualActive) << "the reticle hides while the laser holds it";
  EXPECT_FALSE(page->activeSelf());
  // The template is a child of the page, so it survives only because the page is hidden and not
  // destroyed.
  EXPECT_TRUE(opener.Opened_content) << "the template stays";
  EXPECT_EQ(ErrorLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, OpenerCases, ::testing::ValuesIn(kOpen), RowName());

TEST_F(Openers, InGazeModeTheCopyIsPlacedButNotHeld) {
  driver().SetRaycastMode(xr::RaycastMode::Gaze);
  Opener(Vec3(1));
  Step();
  button->Click();
  ASSERT_EQ(Copies().size(), 1u);
  ExpectNear(Copies()[0]->transform().position(), {0, 3, 4}, 1e-5f, "place");
  EXPECT_FALSE(Copies()[0]->GetComponent<ARInteractiveItem>()->IsBeingSelected());
  // Not being held is no failure here: the page still goes, unlike when the copy has no item at
  // all.
  EXPECT_FALSE(page->activeSelf());
}

// The page and its button are already hidden at the second click, which still makes a copy, and
// the frames in between remove none.
TEST_F(Openers, EveryClickMakesOneMoreCopyAndNoneIsRemoved) {
  Opener(Vec3(1));
  Step();
  button->Click();
  Step(3);
  button->Click();
  Step(3);
  EXPECT_EQ(Copies().size(), 2u);
}

struct BrokenCase {
  const char* name;
  bool carried;  // a template that can be carried gets an item with its carrier
  bool templateSet;
  std::size_t copies;
  const char* error;
};

// The rows fail at different stages. Without an item the copy has already been made and placed
// when the check stops the opener, so one copy remains; without a template there is nothing to
// copy, so there is none.
const BrokenCase kBroken[] = {
    {"ACopyWithoutAnItem", false, true, 1,
     "OpenOneType on \"Opener\": the copy \"Content(Clone)\" has no ARInteractiveItem, so the laser cannot take it and "
     "the page stays"},
    {"NoTemplate", true, false, 0,
     "MissingReference in OpenOneType on \"Opener\" (OnClick): a reference to GameObject "
     "is none"},
};

class BrokenOpeners : public Openers, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenOpeners, OneErrorLineThePageStaysAndTheClicksOtherListenersStillRun) {
  const BrokenCase& c = GetParam();
  OpenOneType& opener = Opener(Vec3(1), c.carried);
  if (!c.templateSet) opener.Opened_content = nullptr;
  int others = 0;
  // Stands for some other user of the same button: an error in the opener's handler must not keep
  // the click from reaching it.
  button->OnClick.Subscribe([&others] { ++others; });
  Step();
  button->Click();
  // Compares the whole list of errors, so a second line would fail as well as a different text.
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
  EXPECT_EQ(Copies().size(), c.copies);
  if (c.copies) ExpectNear(Copies()[0]->transform().position(), {0, 3, 4}, 1e-5f, "placed before the check");
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(others, 1);
}

INSTANTIATE_TEST_SUITE_P(Broken, BrokenOpeners, ::testing::ValuesIn(kBroken), RowName());

// ---------------------------------------------------------------- OpenOneTypeSimple

TEST_F(Views, TheSimpleOpenerCopiesBothTemplatesWhereTheyAreAndRemovesThePageForGood) {
  Ref<ARInteractiveItem> item = Item("OpenButton");
  // The templates are not on the page, which goes for good.
  GameObject& page = Object("Page", {0, 1.5f, 3});
  GameObject& shelf = Object("Shelf", {0, 1.5f, 3});
  // Its parent puts it at (0.5, 1.5, 3) in the world. The copy has no parent, so it must be given
  // the world position; the local one would leave it at (0.5, 0, 0).
  GameObject& photo = Object("Photo", {0.5f, 0, 0}, Vec3(2), &shelf.transform());
  photo.transform().SetLocalEulerAngles({0, 20, 0});
  // An uneven scale shows that each axis shrinks to a fifth: (1, 0.5, 1) becomes (0.2, 0.1, 0.2).
  GameObject& caption = Object("Caption", {0, -0.5f, 0}, {1, 0.5f, 1});
  OpenOneTypeSimple* opener = nullptr;
  Build("Opener", nullptr, [&](GameObject& o) {
    opener = &o.AddComponent<OpenOneTypeSimple>();
    opener->m_Interactive = item;
    opener->Opened_content = &photo;
    opener->Opened_content2 = &caption;
    opener->MainPage = &page;
  });
  Step();
  // Called directly to get at the first copy, which it returns. The second has to be found by
  // name.
  GameObject& first = opener->CreateNew();
  EXPECT_EQ(first.name(), "Photo(Clone)");
  EXPECT_EQ(first.transform().parent(), nullptr);
  ExpectNear(first.transform().position(), {0.5f, 1.5f, 3}, 1e-6f, "where the photo is");
  ExpectAngles(first.transform().eulerAngles(), {0, 20, 0}, 1e-3f, "turned as the photo");
  ExpectNear(first.transform().localScale(), Vec3(0.4f), 1e-6f, "scale");
  GameObject* second = engine.Find("Caption(Clone)");
  ASSERT_NE(second, nullptr);
  ExpectNear(second->transform().position(), {0, -0.5f, 0}, 1e-6f, "where the caption is");
  ExpectNear(second->transform().localScale(), {0.2f, 0.1f, 0.2f}, 1e-6f, "caption scale");
  // The page is looked for only after a frame has passed, so its removal need not be complete when
  // CreateNew returns.
  Step();
  EXPECT_EQ(engine.Find("Page"), nullptr) << "removed";

  item->Click();  // the page is gone: copies still come, without a word
  std::size_t photos = 0;
  for (GameObject* root : engine.RootObjects()) photos += root->name() == "Photo(Clone)";
  // One copy comes from the direct call and one from the click.
  EXPECT_EQ(photos, 2u);
  EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace arhome::widgets
