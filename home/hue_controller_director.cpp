// Light controller: the reference-picture director. Recognised pictures choose the
// mode (work or home), the second-level content and a marker visual, and send light
// states once per change.

#include "home/hue_controller.h"
#include "home/visualmakerswithhome.h"
#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"

namespace arhome::home {

namespace {

// Turns recognised pictures, told apart by their database index, into scene and light changes. For
// each tracked picture DetectChange raises flags, React answers them, and ApplyMode switches
// between work and home. Indexes 0 and 1 choose the mode, 2 to 4 the second-level content, and 5
// to 10 a marker visual. Lights are sent only when a flag is consumed, so a picture that stays in
// view does not repeat its requests, while its visual keeps following its pose. UpdateBigDesk runs
// once after all pictures.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kInsect{0.9433f, 0.5546f, 0.2269f, 1};

// Index is the position in LAUNCHER; every position from 2 up gets 26800. Both the first-level
// resend and the second-level reaction use it, so an entry has the same hue on either path.
int LauncherHue(std::size_t index) { return index == 0 ? 12000 : index == 1 ? 37000 : 26800; }
int SocialHue(std::size_t index) { return index == 0 ? 0 : index == 1 ? 48000 : 27000; }

// A "current" object may not exist yet; hiding or showing none does nothing.
void SetShown(const Ref<GameObject>& o, bool shown) {
  if (auto* p = o.get()) p->SetActive(shown);
}

// Hides the current one of a set, makes entry `index` of the set current and shows
// it. An entry the scene lacks is reported once the old one is hidden.
void ShowInstead(Ref<GameObject>& current, const std::vector<Ref<GameObject>>& set, const char* setName,
                 std::size_t index) {
  SetShown(current, false);
  // Checked before the assignment, so a bad index leaves current on the old, now hidden entry.
  if (index >= set.size()) throw MissingReference(std::string(setName) + " has no entry " + std::to_string(index));
  current = set[index];
  SetShown(current, true);
}

void Place(GameObject& o, const xr::TrackableImage& picture) {
  o.transform().SetPositionAndRotation(picture.centerPose.position, picture.centerPose.rotation);
}

// Throws instead of returning none, so callers can use the result without a check.
Visualmakerswithhome& Holder(GameObject& visual) {
  auto* holder = visual.GetComponent<Visualmakerswithhome>();
  if (!holder) throw MissingReference("Visualmakerswithhome on " + visual.name() + " is none");
  return *holder;
}

void Paint(GameObject& visual, const char* title, Color rings) {
  Visualmakerswithhome& holder = Holder(visual);
  holder.title->SetText(title);
  holder.aroundimage1->color = rings;
  holder.aroundimage2->color = rings;
}

}  // namespace

void HueController::UpdateDirector() {
  engine().Service<xr::Runtime>().GetTrackables(trackableImages);
  for (const xr::TrackableImage& picture : trackableImages) {
    // A picture that is not being tracked right now is skipped, so its visual stays at the last
    // pose.
    if (picture.trackingState != xr::TrackingState::Tracking) continue;
    const int i = picture.databaseIndex;
    // Must come before React, which consumes the flags raised here in the same pass.
    DetectChange(i);
    engine().Service<xr::Runtime>().LogInfo("Create new TrackingImageVisualizer!");
    if (i == 4) {
      sencebgm->Pause();
    } else if (!sencebgm->isPlaying()) {
      // Resume where picture 4 paused it; start from the beginning only a source that
      // never played or has stopped.
      sencebgm->UnPause();
      if (!sencebgm->isPlaying()) sencebgm->Play();
    }
    React(picture);
    // Applied per picture, so a second-level picture later in the list already sees the mode
    // chosen by a first-level one before it.
    ApplyMode();
    if (i >= 5 && i <= 10) PlaceInsects(picture);
  }
  // Runs even when no picture is tracked, because secondeimageid can also be written from outside
  // the director.
  UpdateBigDesk();
}

void HueController::DetectChange(int i) {
  // The remembered index starts at -1, so the first picture of a group counts as a change. Losing
  // and finding the same picture again does not, unless another of its group came between.
  if (i >= 5 && i != currentiamgeid) {
    currentiamgeid = i;
    is6_maker_change = true;
  }
  TEXT3->SetText(fmt::Int(i));
  if ((i == 0 || i == 1) && i != currentiamgeid2maker) {
    // Written before the update below, so it shows the previous first-level index.
    TEXT4->SetText(fmt::Int(currentiamgeid2maker));
    currentiamgeid2maker = i;
    // Answered once by the first-level reaction and once by the next second-level one.
    is2maker_change = true;
    // Lets a second-level picture that stays in view react again after a mode switch: with picture
    // 3 tracked, going from work to home repaints it and sends its hues.
    is3maker_change = true;
  }
  if (i >= 2 && i <= 4 && i != currentiamgeid3maker) {
    currentiamgeid3maker = i;
    is3maker_change = true;
  }
}

// The third group is gated by its flag here. The other reactions test their flags inside, because
// they must also place their visual on every tracked frame.
void HueController::React(const xr::TrackableImage& picture) {
  const int i = picture.databaseIndex;
  if (i == 0)
    ReactFirstLevelWork(picture);
  else if (i == 1)
    ReactFirstLevelHome(picture);
  else if (i >= 2 && i <= 4)
    ReactSecondLevel(picture);
  else if (i >= 5 && i <= 10 && is6_maker_change)
    ReactThirdGroup(i);
}

void HueController::ReactFirstLevelWork(const xr::TrackableImage& picture) {
  TEXT1->SetText(fmt::Bool(is2maker_change));
  if (is2maker_change) {
    is2maker_change = false;
    // Only requests the mode; ApplyMode switches the parents afterwards.
    fistimageid = 0;
    ShowInstead(currentvisualmarker2, visualmarkers2, "visualmarkers2", 0);
    visualmakerwork->SetActive(true);
    Paint(*visualmakerwork, "work", kGreen);
    SendToAllLights(35000);
  }
  Place(*visualmakerwork, picture);
}

void HueController::ReactFirstLevelHome(const xr::TrackableImage& picture) {
  count1 += 1;
  TEXT1->SetText(fmt::Bool(is2maker_change));
  if (is2maker_change) {
    is2maker_change = false;
    // Runs before ApplyMode handles this picture, so the activeInHierarchy checks see the parents
    // as the previous mode left them.
    ResendLastShown();
  }
  if (lastsnsshowobj && lastsnsshowobj->activeInHierarchy()) count4 += 1;
  if (lastmovieshowobj && lastmovieshowobj->activeInHierarchy()) count7 += 1;
  fistimageid = 1;
  // Unlike the work reaction, this repeats on every tracked frame; the entry is hidden and shown
  // again within the call.
  ShowInstead(currentvisualmarker2, visualmarkers2, "visualmarkers2", 1);
  visualmakerwork->SetActive(true);
  Paint(*visualmakerwork, "home", kGreen);
  Place(*visualmakerwork, picture);
}

void HueController::ResendLastShown() {
  const bool launcherShown = lastlauchershowobj && lastlauchershowobj->activeInHierarchy();
  TEXT1->SetText(fmt::Bool(launcherShown));
  if (launcherShown) {
    TEXT2->SetText(fmt::Int(static_cast<long long>(LAUNCHER.size())));
    TEXT2->SetText(lastlauchershowobj->name());
    for (std::size_t k = 0; k < LAUNCHER.size(); ++k) {
      count2 += 1;
      // Entries are matched by name, not identity, so each entry sharing the name sends its hue. A
      // match at position 1 sends 37000.
      if (LAUNCHER[k]->name() != lastlauchershowobj->name()) continue;
      count3 += 1;
      count1 += 1;
      SendToAllLights(LauncherHue(k));
    }
  }
  if (lastsnsshowobj && lastsnsshowobj->activeInHierarchy()) {
    for (std::size_t k = 0; k < SNS.size(); ++k) {
      count5 += 1;
      TEXT5->SetText(fmt::Int(count5));
      if (SNS[k]->name() != lastsnsshowobj->name()) continue;
      count6 += 1;
      TEXT6->SetText(fmt::Int(count6));
      SendToAllLights(SocialHue(k));
    }
  }
  if (lastmovieshowobj && lastmovieshowobj->activeInHierarchy()) {
    int h = MovieHue(false);
    if (h >= 0) SendToAllLights(h);
  }
}

// Returns -1 when nothing should be sent; callers test for >= 0 because 0 is itself a hue. The
// first two clips swap hues with the flag: clip one gives 22000 for picture 4 and 45000 on the
// first-level resend, clip two the reverse.
int HueController::MovieHue(bool pictureFour) {
  const auto& clip = movidevideoplayer->clip;
  const std::string name = clip ? clip->name() : std::string();
  if (name == videoclipname1) {
    count8 += 1;
    return pictureFour ? 22000 : 45000;
  }
  if (name == videoclipname2) {
    count9 += 1;
    return pictureFour ? 45000 : 22000;
  }
  if (name == videoclipname3) return 50000;
  return -1;  // no clip of the three: nothing is sent
}

void HueController::ReactSecondLevel(const xr::TrackableImage& picture) {
  const int i = picture.databaseIndex;
  if (is3maker_change) {
    is3maker_change = false;
    // Uses the applied mode, not the requested one. Before any first-level picture it is -1, which
    // gives the grey look and sends nothing.
    const bool home = currentfistimageid == 1;
    static const char* const kTitles[3] = {"launcher", "sns", "movie"};
    // Pictures 2, 3 and 4 become slots 0, 1 and 2, shared by the titles and visualmarkers3.
    const std::size_t slot = static_cast<std::size_t>(i - 2);
    if (home) {
      if (i == 2) {
        // Tests each entry's own switch, whatever its parents' state; several active entries each
        // send their hue.
        for (std::size_t k = 0; k < LAUNCHER.size(); ++k)
          if (LAUNCHER[k]->activeSelf()) SendToAllLights(LauncherHue(k));
      } else if (i == 3) {
        for (std::size_t k = 0; k < SNS.size(); ++k)
          if (SNS[k]->activeSelf()) SendToAllLights(SocialHue(k));
      } else {
        int h = MovieHue(true);
        if (h >= 0) SendToAllLights(h);
      }
    }
    // Converts to the numbering of secondeimageid: picture 2 becomes 3, the launcher.
    secondeimageid = i + 1;
    ShowInstead(currentvisualmarker3, visualmarkers3, "visualmarkers3", slot);
    const Color look = home ? kWhite : kGrey;
    for (Image* image : currentvisualmarker3->GetComponentsInChildren<Image>(true)) image->color = look;
    Paint(*visualmakerhome, kTitles[slot], home ? kBlue : kGrey);
    // Paint sets the title's text but only the rings' colour, so the title is coloured separately.
    Holder(*visualmakerhome).title->color = look;
  }
  Place(*visualmakerhome, picture);
}

void HueController::ReactThirdGroup(int i) {
  is6_maker_change = false;
  ShowInstead(currentinsects, marker_insects, "marker_insects", static_cast<std::size_t>(i - 5));
  // One step of 60 degrees per picture: 5 gives 0, 8 gives 180 and 10 gives 300.
  rotatemarker6->transform().SetLocalRotation(math::Euler(0, 0, 60.0f * static_cast<float>(i - 5)));
}

// Both ids start at -1, so nothing switches until a first-level picture is seen; after that the
// parents change once per new mode.
void HueController::ApplyMode() {
  if (fistimageid == currentfistimageid) return;
  if (fistimageid == 0) {
    workonparant->SetActive(true);
    workoffparant->SetActive(false);
  } else if (fistimageid == 1) {
    workonparant->SetActive(false);
    workoffparant->SetActive(true);
  }
  currentfistimageid = fistimageid;
}

void HueController::PlaceInsects(const xr::TrackableImage& picture) {
  marker_insects_root->SetActive(true);
  Place(*marker_insects_root, picture);
  // The paths are relative to marker_insects_root, so renaming or moving these children raises
  // MissingReference while a picture from 5 to 10 is tracked.
  for (const char* path : {"3_marker/Image/Image (1)", "3_marker/Image/Image (2)"}) {
    Transform* t = marker_insects_root->transform().Find(path);
    if (!t) throw MissingReference(std::string("image ") + path + " under " + marker_insects_root->name() + " is none");
    Image* image = t->gameObject().GetComponent<Image>();
    if (!image) throw MissingReference(std::string("Image on ") + path + " is none");
    image->color = kInsect;
  }
}

void HueController::UpdateBigDesk() {
  // A change made outside home mode stays pending, because currentsecondeimageid is not updated.
  // Picture 4 seen in work mode sets 5, and workoffthird appears once home is applied.
  if (currentfistimageid != 1 || secondeimageid == currentsecondeimageid) return;
  SetShown(currentworkoffdeskshowbig, false);
  // Any value other than 3 or 4 selects workoffthird.
  const Ref<GameObject>& next = secondeimageid == 3 ? workofffirst : secondeimageid == 4 ? workoffsecond : workoffthird;
  next->SetActive(true);
  currentworkoffdeskshowbig = next;
  currentsecondeimageid = secondeimageid;
}

}  // namespace arhome::home
