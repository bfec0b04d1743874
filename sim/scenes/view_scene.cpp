// The "Views" scene: tabs, a card that opens a section, and the content openers.

#include <string>
#include <vector>

#include "interaction/ar_interactive_item.h"
#include "interaction/laser/flex_laser_visual.h"
#include "interaction/moveable_physics_object.h"
#include "platform/media/render.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "sim/scenes/hover_scene_support.h"
#include "sim/scenes/hover_scenes.h"
#include "widgets/views/open_one_type.h"
#include "widgets/views/selected_simple.h"

namespace arhome::sim {

namespace {

using hover::At;
using interaction::ARInteractiveItem;

// A button the laser can point at: a thin box of `size` with an interactive item.
ARInteractiveItem& Button(Engine& e, const std::string& name, Vec3 at, Vec3 size, Transform* parent = nullptr) {
  // The object keeps a scale of 1, so `size` is the box's real size and children such as a tab's
  // Main are not stretched by it.
  GameObject& o = At(e, name, at, Vec3(1), parent);
  o.AddComponent<BoxCollider>().size = size;
  return o.AddComponent<ARInteractiveItem>();
}

// A view or a section: a picture that the pointer passes through.
GameObject& View(Engine& e, const std::string& name, Vec3 at, float alpha, bool shown) {
  GameObject& o = At(e, name, at, {0.35f, 0.2f, 0.01f});
  auto& image = o.AddComponent<Image>();
  image.color = Color(1, 1, 1, alpha);
  // Without this the picture could catch the pointer in place of a button.
  image.raycastTarget = false;
  o.SetActive(shown);
  return o;
}

// Prints the active flag and the alpha separately, because a view can be active and still fully
// transparent. It relies on the Image that View adds. At the start PhotosView reads "hidden, alpha
// 0.00" and VideosView "shown, alpha 1.00".
std::string ViewText(const Ref<GameObject>& v) {
  return v ? watch::Shown(*v) + ", alpha " + fmt::Fixed(v->GetComponent<Image>()->color.a, 2) : std::string("gone");
}

void Tabs(Engine& e, Watchlist& watches) {
  // Both views occupy the same place, so they start as opposites: photos inactive and transparent,
  // videos active and opaque.
  GameObject& photos = View(e, "PhotosView", {-0.4f, 1.45f, 1.6f}, 0, false);
  GameObject& videos = View(e, "VideosView", {-0.4f, 1.45f, 1.6f}, 1, true);
  struct Tab {
    const char* name;
    float x;
    GameObject *mine, *other;
  };
  // Each tab names its own view first and the other one second, so the two rows mirror each other.
  // A third tab would need more than one entry in OtherViews.
  for (const Tab& tab : {Tab{"PhotosTab", -0.5f, &photos, &videos}, Tab{"VideosTab", -0.3f, &videos, &photos}}) {
    ARInteractiveItem& item = Button(e, tab.name, {tab.x, 1.7f, 1.5f}, {0.15f, 0.06f, 0.01f});
    // Main is a child of the item that carries the box, so scaling Main leaves the hit area alone.
    // The watch reads this scale.
    GameObject& main = At(e, std::string(tab.name) + "Main", Vec3(0), Vec3(1), &item.transform());
    // The switch sits on an object of its own and reaches the button, Main and the views through
    // the fields set below.
    auto& s = e.CreateObject(std::string(tab.name) + "Switch").AddComponent<widgets::SelectedSimple>();
    s.m_Interactive = &item;
    s.Main = &main;
    s.ThisView = {tab.mine};
    s.OtherViews = {tab.other};
    watches.Add(tab.name, [m = Ref<GameObject>(main)] {
      return m ? "button scale " + fmt::Fixed(m->transform().localScale().x, 3) : std::string("gone");
    });
  }
  watches.Add("PhotosView", [v = Ref<GameObject>(photos)] { return ViewText(v); });
  watches.Add("VideosView", [v = Ref<GameObject>(videos)] { return ViewText(v); });
}

void VideoCard(Engine& e, Watchlist& watches) {
  ARInteractiveItem& item = Button(e, "VideoCard", {-0.1f, 1.7f, 1.5f}, {0.15f, 0.1f, 0.01f});
  // Section and list share one position and start as opposites, so opening the section has to hide
  // the list or the two would overlap.
  GameObject& section = View(e, "VideoSection", {-0.1f, 1.2f, 1.6f}, 1, false);
  GameObject& list = View(e, "VideoList", {-0.1f, 1.2f, 1.6f}, 1, true);
  auto& c = e.CreateObject("VideoCardClick").AddComponent<widgets::YoutubeCardClick>();
  c.m_Interactive = &item;
  c.OpenSection = {&section};
  c.HideContent = {&list};
  watches.Add("video card", [s = Ref<GameObject>(section), l = Ref<GameObject>(list)] {
    return s && l ? "section " + watch::Shown(*s) + ", list " + watch::Shown(*l) : std::string("gone");
  });
}

// The page with a globe and the button that opens a small copy of it into the laser's hold,
// 1.2 m ahead of a start point at the controller's height, 10 cm higher.
void GlobePage(Engine& e, Watchlist& watches) {
  GameObject& page = At(e, "GlobePage", {0.35f, 1.55f, 1.6f});
  // The globe is the template for the copy. Its collider, movable object and interactive item are
  // added here so that a copy carries them too; the "globe copy" watch looks for the interactive
  // item to tell "held" from "free".
  GameObject& globe = At(e, "Globe", {0, 0.08f, 0}, Vec3(0.25f), &page.transform());
  globe.AddComponent<BoxCollider>();
  globe.AddComponent<interaction::MoveablePhysicsObject>();
  globe.AddComponent<ARInteractiveItem>();
  ARInteractiveItem& button = Button(e, "OpenGlobeButton", {0, -0.15f, 0}, {0.15f, 0.06f, 0.01f}, &page.transform());
  GameObject& start = At(e, "GlobeStart", {0.1f, 1.4f, 0});
  // The opener stands outside the page, so deactivating the page, which takes the button and the
  // globe with it, does not deactivate the opener.
  auto& opener = e.CreateObject("GlobeOpener").AddComponent<widgets::OpenOneType>();
  opener.m_Interactive = &button;
  opener.Opened_content = &globe;
  opener.startpoint = &start.transform();
  opener.MainPage = &page;
  opener.ZForward = 1.2f;
  opener.Yoffset = -0.1f;
  watches.Add("globe page", [p = Ref<GameObject>(page)] { return p ? watch::Shown(*p) : std::string("gone"); });
  watches.Add("globe copy", [&e] {
    // No copy exists while the scene is being built, so it is looked up by name at each
    // evaluation. The text describes a single copy, even if there are several.
    GameObject* copy = e.Find("Globe(Clone)");
    if (!copy) return std::string("none");
    const auto* item = copy->GetComponent<ARInteractiveItem>();
    return "at " + fmt::Vector(copy->transform().position()) + ", scale " +
           fmt::Fixed(copy->transform().localScale().x, 3) +
           (item && item->IsBeingSelected() ? ", held by the laser" : ", free");
  });
}

// The gallery page and its button, and the two templates beside it that the button copies.
void Gallery(Engine& e, Watchlist& watches) {
  GameObject& page = At(e, "GalleryPage", {0.75f, 1.55f, 1.6f});
  ARInteractiveItem& button = Button(e, "OpenGalleryButton", {0, -0.15f, 0}, {0.15f, 0.06f, 0.01f}, &page.transform());
  // The templates are not children of the page, so they do not depend on it being active or even
  // existing.
  GameObject& photo = At(e, "GalleryPhoto", {0.75f, 1.75f, 1.7f}, {0.3f, 0.2f, 0.01f});
  GameObject& caption = At(e, "GalleryCaption", {0.75f, 1.62f, 1.7f}, {0.3f, 0.05f, 0.01f});
  auto& opener = e.CreateObject("GalleryOpener").AddComponent<widgets::OpenOneTypeSimple>();
  opener.m_Interactive = &button;
  opener.Opened_content = &photo;
  opener.Opened_content2 = &caption;
  opener.MainPage = &page;
  // A lost page reads "removed" and does not end the line, since the copies still have to be
  // counted after the page has gone.
  watches.Add("gallery", [&e, p = Ref<GameObject>(page)] {
    int copies = 0;
    std::string where;
    // Looks at root objects alone, so a copy placed under a parent is not counted. One copy of
    // each template gives "2 copies" followed by both positions and scales.
    for (GameObject* root : e.RootObjects())
      if (root->name() == "GalleryPhoto(Clone)" || root->name() == "GalleryCaption(Clone)") {
        ++copies;
        where += "; " + root->name() + " at " + fmt::Vector(root->transform().position()) + ", scale " +
                 hover::XY(root->transform().localScale(), 3);
      }
    return "page " + (p ? watch::Shown(*p) : std::string("removed")) + ", " + std::to_string(copies) + " copies" +
           where;
  });
}

}  // namespace

void BuildViewsScene(Engine& e) {
  // Has to come first: it builds the rig, and the laser anchor fetched below is dereferenced
  // without a test.
  PlaceWearer(e);
  xr::Driver driver(e);
  // The right controller is placed relative to the start pose, not to the current head: 0.2 to the
  // right, 0.35 lower and 0.25 ahead. A reload therefore puts it back there even if the wearer has
  // moved.
  driver.SetControllerPose(xr::ControllerHand::Right, kHeadStart + Vec3(0.2f, -0.35f, 0.25f), math::Identity());
  Transform& anchor = *driver.runtime().GetAnchor(xr::ControllerAnchor::RightLaserAnchor);
  // As a child of the laser anchor, the line follows the controller without further code.
  GameObject& line = e.CreateObject("FlexLaser", &anchor);
  line.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>("FlexLaserLine");
  // The raycaster is searched for under the same anchor, inactive objects included, so it is found
  // even while it is switched off.
  line.AddComponent<interaction::FlexLaserVisual>().m_Raycaster =
      anchor.gameObject().GetComponentInChildren<xr::PointerRaycaster>(/*includeInactive=*/true);
  hover::Reticle(e, xr::ControllerAnchor::RightLaserAnchor);
  Watchlist& watches = e.Service<Watchlist>();
  WatchHaptics(e, watches);
  watches.Add("reticle", [&e] {
    return std::string(xr::Driver(e).runtime().reticleVisualActive ? "may show" : "hidden while the laser holds");
  });
  Tabs(e, watches);
  VideoCard(e, watches);
  GlobePage(e, watches);
  Gallery(e, watches);
}

}  // namespace arhome::sim
