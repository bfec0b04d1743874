/*
 * Holds tracked pictures in view of the home scene and checks the reaction: the hues sent to the
 * bridge, the markers, desks and parents switched on or off, the look of the labels, and the
 * music. Pictures 0 and 1 switch between work and home, 2 to 4 choose a second-level item, and
 * those from 5 up turn a ring and show an insect. The controller reacts when the current picture
 * of a group changes, not while it stays in view, so tests hide one picture, show the next and
 * call Run. Run steps the frames and returns the requests they caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "home/visualmakerswithhome.h"
#include "tests/home/home_fixture.h"

namespace arhome {
namespace {

// (light id, hue) of every request the bridge received, sorted: requests run
// side by side, so the order in which they arrive is not the order of the calls.
using Sent = std::vector<std::pair<int, int>>;

class Director : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    WriteBridgeConfig();
    LoadHome();
    // The start-up requests must be finished before the record is cleared; a late one would
    // otherwise turn up in the first Run as if a picture had caused it.
    ASSERT_TRUE(WaitFinished(2));  // the start state
    bridge().ClearRequests();
    m_done = Finished();
  }

  static xr::Pose PoseAt(Vec3 p, float yaw = 0) { return {p, math::Euler(0, yaw, 0)}; }
  void Show(int index, xr::TrackingState state = xr::TrackingState::Tracking, xr::Pose pose = PoseAt({0, 0, 1})) {
    driver().SetPictureInView(index, state, pose);
  }
  void Hide(int index) { driver().RemovePicture(index); }

  // Steps `frames` frames, then waits for every request sent meanwhile.
  Sent Run(int frames = 1) {
    Step(frames);
    // SentIds grows over the whole test, so the difference gives the sends of these frames. After
    // the first work picture it holds 4 ids: 4 - 2 = 2 new ones, and the wait is for 2 + 2 = 4
    // finished requests.
    std::size_t sent = SentIds().size() - m_sentBefore;
    EXPECT_TRUE(WaitFinished(m_done + sent));
    m_done += sent;
    m_sentBefore += sent;
    Sent out;
    for (auto& r : bridge().Requests()) {
      // The offsets 8 and 6 are the lengths of the searched texts, and stoi stops at the first
      // character that is not a digit. A body with "hue":35000, therefore gives 35000.
      int id = std::stoi(r.path.substr(r.path.find("/lights/") + 8));
      int hue = std::stoi(r.body.substr(r.body.find("\"hue\":") + 6));
      out.emplace_back(id, hue);
    }
    bridge().ClearRequests();
    std::sort(out.begin(), out.end());
    return out;
  }

  home::Visualmakerswithhome& Holder(const Ref<GameObject>& o) {
    return *o->GetComponent<home::Visualmakerswithhome>();
  }

  std::size_t m_done = 0;
  // Starts at 2 because the start state has already gone to lights 2 and 4 when SetUp ends.
  std::size_t m_sentBefore = 2;
};

TEST_F(Director, AWorkPictureHeldForManyFramesSendsOnce) {
  Show(0, xr::TrackingState::Tracking, PoseAt({1, 2, 3}, 90));
  EXPECT_EQ(Run(), (Sent{{2, 35000}, {4, 35000}}));
  EXPECT_EQ(Run(30), Sent{});
  EXPECT_EQ(controller().fistimageid, 0);
  EXPECT_EQ(controller().currentfistimageid, 0);
  EXPECT_TRUE(home.workonparant->activeSelf());
  EXPECT_FALSE(home.workoffparant->activeSelf());
  EXPECT_TRUE(home.visualmarkers2[0]->activeSelf());
  EXPECT_EQ(Holder(home.visualmakerwork).title->text, "work");
  EXPECT_EQ(Holder(home.visualmakerwork).aroundimage1->color, Color(0, 1, 0, 1));
  EXPECT_EQ(home.visualmakerwork->transform().position(), Vec3(1, 2, 3));
  EXPECT_NEAR(home.visualmakerwork->transform().eulerAngles().y, 90, 1e-3);
  // One line per tracked picture per frame, through the runtime's logger.
  EXPECT_GE(log().Count("Create new TrackingImageVisualizer!"), 31u);
  EXPECT_EQ(log().Texts(LogChannel::Runtime).back(), "Create new TrackingImageVisualizer!");
}

TEST_F(Director, WorkHomeWorkRunsEachReactionOnceAndSwapsTheParents) {
  Show(0);
  EXPECT_EQ(Run(3), (Sent{{2, 35000}, {4, 35000}}));
  Hide(0);
  Show(1);
  Run(3);
  EXPECT_FALSE(home.workonparant->activeSelf());
  EXPECT_TRUE(home.workoffparant->activeSelf());
  EXPECT_TRUE(home.visualmarkers2[1]->activeSelf());
  EXPECT_FALSE(home.visualmarkers2[0]->activeSelf());
  EXPECT_EQ(Holder(home.visualmakerwork).title->text, "home");
  // Showing picture 1 after picture 0 leaves the 0 here; on the way back to work it becomes 1.
  EXPECT_EQ(controller().TEXT4->text, "0");  // the previous first-level picture
  Hide(1);
  Show(0);
  EXPECT_EQ(Run(3), (Sent{{2, 35000}, {4, 35000}}));
  EXPECT_TRUE(home.workonparant->activeSelf());
  EXPECT_FALSE(home.workoffparant->activeSelf());
  EXPECT_EQ(controller().TEXT4->text, "1");
}

TEST_F(Director, HomeLauncherSendsTheHueOfEveryActiveItemAndShowsTheWhiteLook) {
  // With this item off, two active items remain, and two hues for two lights make the four
  // requests expected below.
  home.launcher[2]->SetActive(false);
  // Home mode has to come first, since a second-level picture sends nothing without it.
  Show(1);
  Run();
  Hide(1);
  Show(2, xr::TrackingState::Tracking, PoseAt({0, 1, 2}));
  EXPECT_EQ(Run(), (Sent{{2, 12000}, {2, 37000}, {4, 12000}, {4, 37000}}));
  EXPECT_EQ(home.huevalue->text, "37000");  // 12000 went first, then 37000
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 4, 2, 4, 2, 4}));
  // The stored id is the picture index plus one: picture 2 gives 3, picture 3 gives 4 and picture
  // 4 gives 5.
  EXPECT_EQ(controller().secondeimageid, 3);
  EXPECT_TRUE(home.visualmarkers3[0]->activeSelf());
  for (Image* image : home.visualmarkers3[0]->GetComponentsInChildren<Image>(true))
    EXPECT_EQ(image->color, Color(1, 1, 1, 1));
  auto& holder = Holder(home.visualmakerhome);
  EXPECT_EQ(holder.title->text, "launcher");
  EXPECT_EQ(holder.title->color, Color(1, 1, 1, 1));
  EXPECT_EQ(holder.aroundimage2->color, Color(0, 0, 1, 1));
  EXPECT_EQ(home.visualmakerhome->transform().position(), Vec3(0, 1, 2));
  EXPECT_TRUE(home.workofffirst->activeSelf());
  EXPECT_EQ(controller().currentworkoffdeskshowbig, home.workofffirst);
  EXPECT_EQ(Run(10), Sent{});
}

TEST_F(Director, AfterHomeToWorkTheSameSecondLevelPictureGreysOnceAndSendsNothing) {
  Show(1);
  Run();
  Show(2);
  Run();
  Hide(2);
  Hide(1);
  Show(0);
  EXPECT_EQ(Run(), (Sent{{2, 35000}, {4, 35000}}));
  Hide(0);
  // Picture 2 is still the current second-level picture, so it reacts again only because the mode
  // has changed since. In work mode that reaction paints the grey look and sends no hue.
  Show(2);
  EXPECT_EQ(Run(5), Sent{});
  auto& holder = Holder(home.visualmakerhome);
  EXPECT_EQ(holder.title->color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(holder.aroundimage1->color, Color(0.5f, 0.5f, 0.5f, 1));
  for (Image* image : home.visualmarkers3[0]->GetComponentsInChildren<Image>(true))
    EXPECT_EQ(image->color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(controller().is3maker_change);
}

TEST_F(Director, SecondLevelPicturesBeforeAnyModeSwitchInTheGreyLookAndSendNothing) {
  Show(3);
  EXPECT_EQ(Run(), Sent{});
  EXPECT_EQ(controller().currentfistimageid, -1);
  EXPECT_EQ(Holder(home.visualmakerhome).title->text, "sns");
  EXPECT_EQ(Holder(home.visualmakerhome).title->color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(controller().secondeimageid, 4);
  EXPECT_TRUE(home.workofffirst->activeSelf());  // the big desk follows only in home mode
}

TEST_F(Director, MovieHuesFollowTheClipAndAreReversedBetweenPicturesOneAndFour) {
  home.movidevideoplayer->clip = home.movieClips[1];  // "AVATAR-0608"
  Show(1);
  Run();
  Hide(1);
  Show(4);
  // The same clip stands for two hues: 45000 when picture 4 shows it, and 22000 when picture 1
  // sends it again at the end of this test.
  EXPECT_EQ(Run(), (Sent{{2, 45000}, {4, 45000}}));
  EXPECT_EQ(controller().secondeimageid, 5);
  Run();
  EXPECT_TRUE(home.workoffthird->activeSelf());
  EXPECT_FALSE(home.workofffirst->activeSelf());
  // Back to work, then home again with the movie item shown: picture 1 re-sends its hue.
  Hide(4);
  Show(0);
  Run();
  Hide(0);
  GameObject& movieItem = engine.CreateObject("MovieItem");
  controller().lastmovieshowobj = movieItem;
  Show(1);
  EXPECT_EQ(Run(), (Sent{{2, 22000}, {4, 22000}}));
}

TEST_F(Director, PictureOneResendsTheHueOfTheLauncherItemShownLast) {
  controller().lastlauchershowobj = home.launcher[1];
  controller().lastsnsshowobj = home.sns[2];
  // Both remembered items send again: launcher[1] gives 37000 and sns[2] gives 27000, each to both
  // lights. The sns item is switched on first so that it counts as shown.
  home.sns[2]->SetActive(true);
  Show(1);
  EXPECT_EQ(Run(), (Sent{{2, 27000}, {2, 37000}, {4, 27000}, {4, 37000}}));
  EXPECT_EQ(controller().TEXT2->text, "Weather");
}

// The home scene keeps its table icons apart from the home content that work mode hides.
TEST_F(Director, AfterWorkModePictureOneResendsTheLauncherItemShownLast) {
  controller().lastlauchershowobj = home.launcher[1];
  Show(0);
  EXPECT_EQ(Run(), (Sent{{2, 35000}, {4, 35000}}));
  EXPECT_FALSE(home.workoffparant->activeSelf());
  Hide(0);
  Show(1);
  EXPECT_EQ(Run(), (Sent{{2, 37000}, {4, 37000}}));
  EXPECT_TRUE(home.workoffparant->activeSelf());
}

TEST_F(Director, AClipOfNoneOfTheThreeNamesSendsNothing) {
  home.movidevideoplayer->clip = std::make_shared<VideoClip>("HOLIDAY");
  Show(1);
  Run();
  Hide(1);
  Show(4);
  EXPECT_EQ(Run(), Sent{});
  EXPECT_EQ(controller().secondeimageid, 5);
}

TEST_F(Director, TheMovieMarkerPausesTheMusicAndOthersResumeItWhereItPaused) {
  // A fixed step lets the playing time be counted in whole frames of 1/72 second.
  const double dt = 1.0 / 72;
  Show(2);
  Step(30, dt);  // started in the first frame, then 29 frames of play
  EXPECT_TRUE(home.sencebgm->isPlaying());
  EXPECT_FLOAT_EQ(home.sencebgm->time(), 29 / 72.0f);
  Hide(2);
  Show(4);
  Step(1, dt);  // the frame still plays, then picture 4 pauses
  EXPECT_FALSE(home.sencebgm->isPlaying());
  Hide(4);
  Step(10, dt);  // no picture: the music keeps its state
  EXPECT_FALSE(home.sencebgm->isPlaying());
  EXPECT_FLOAT_EQ(home.sencebgm->time(), 30 / 72.0f);

  Show(2);
  // The source resumes after this frame's time has been added, so the position stays at 30 frames
  // and moves on only with the next step.
  Step(1, dt);
  EXPECT_TRUE(home.sencebgm->isPlaying());
  EXPECT_FLOAT_EQ(home.sencebgm->time(), 30 / 72.0f);  // resumed, not restarted
  Step(5, dt);
  EXPECT_FLOAT_EQ(home.sencebgm->time(), 35 / 72.0f);
  EXPECT_EQ(home.sencebgm->plays().size(), 1u);  // a playing source is never started again
}

TEST_F(Director, MusicWithTheMovieAndAnotherPictureInViewTogetherIsNeverRestarted) {
  Show(2);
  Step(30, 1.0 / 72);
  Show(4);
  Step(60, 1.0 / 72);  // every frame: picture 2 resumes it, picture 4 pauses it again
  EXPECT_FALSE(home.sencebgm->isPlaying());
  // The first 30 steps leave the music at 29 frames. The first step with both pictures plays one
  // more before picture 4 pauses it; after that it is resumed and paused within the same frame, so
  // the other 59 steps add nothing.
  EXPECT_FLOAT_EQ(home.sencebgm->time(), 30 / 72.0f);
  EXPECT_EQ(home.sencebgm->plays().size(), 1u);
}

TEST_F(Director, ThirdGroupPictureTurnsTheRingShowsItsInsectAndColoursTheMarker) {
  Show(7, xr::TrackingState::Tracking, PoseAt({0.5f, 0, 2}, 30));
  Run();
  Vec3 ring = home.rotatemarker6->transform().localEulerAngles();
  EXPECT_NEAR(ring.x, 0, 1e-3);
  EXPECT_NEAR(ring.y, 0, 1e-3);
  // The ring stands at 60 degrees for each picture counted from 5: picture 7 gives (7 - 5) * 60 =
  // 120, and picture 10 gives 300 further down. The insect index is the same difference, 2 and
  // then 5.
  EXPECT_NEAR(ring.z, 120, 1e-3);
  EXPECT_TRUE(home.marker_insects[2]->activeSelf());
  EXPECT_TRUE(home.marker_insects_root->activeSelf());
  EXPECT_EQ(home.marker_insects_root->transform().position(), Vec3(0.5f, 0, 2));
  for (const char* path : {"3_marker/Image/Image (1)", "3_marker/Image/Image (2)"})
    EXPECT_EQ(home.marker_insects_root->transform().Find(path)->gameObject().GetComponent<Image>()->color,
              Color(0.9433f, 0.5546f, 0.2269f, 1));
  Hide(7);
  Show(10);
  Run();
  EXPECT_FALSE(home.marker_insects[2]->activeSelf());
  EXPECT_TRUE(home.marker_insects[5]->activeSelf());
  EXPECT_NEAR(home.rotatemarker6->transform().localEulerAngles().z, 300, 1e-3);
}

TEST_F(Director, APictureThatIsNotTrackingChangesNothing) {
  for (auto state : {xr::TrackingState::Paused, xr::TrackingState::Stopped}) {
    Show(0, state);
    Show(7, state);
    EXPECT_EQ(Run(5), Sent{});
  }
  EXPECT_EQ(controller().currentiamgeid2maker, -1);
  EXPECT_EQ(controller().currentiamgeid, -1);
  EXPECT_FALSE(home.marker_insects_root->activeSelf());
  EXPECT_EQ(log().Count("Create new TrackingImageVisualizer!"), 0u);
  // Both parents are still on because no mode has been entered; the work and home reactions each
  // switch one of them off.
  EXPECT_TRUE(home.workonparant->activeSelf());
  EXPECT_TRUE(home.workoffparant->activeSelf());
}

// A marker set that lacks the entry a picture needs: one error line through the
// reference boundary, and the next picture is served as usual.
TEST_F(Director, AMarkerSetWithoutThePicturesEntryIsReportedOnceAndTheFramesGoOn) {
  // Entries 0 and 1 remain, while picture 4 needs entry 4 - 2 = 2. The picture stays in view for
  // three frames, yet only one error line may appear.
  controller().visualmarkers3.resize(2);  // no movie visual
  Show(4);
  Run(3);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{
                "MissingReference in HueController on \"HueController\" (Update): visualmarkers3 has no entry 2"});
  Hide(4);
  Show(2);
  Run();
  EXPECT_TRUE(home.visualmarkers3[0]->activeSelf());
  EXPECT_EQ(log().Texts(LogLevel::Error).size(), 1u);
}

TEST_F(Director, TwoPicturesOfOneGroupTogetherCountAsAChangeEveryFrame) {
  Show(5);
  Show(6);
  Run(3);
  // Picture 6 is handled after picture 5 in each frame, so the frame ends with 6 as the current
  // one and its insect shown.
  EXPECT_EQ(controller().currentiamgeid, 6);
  EXPECT_TRUE(home.marker_insects[1]->activeSelf());
  EXPECT_FALSE(home.marker_insects[0]->activeSelf());
  Show(0);
  Show(1);
  // Step is used instead of Run so that the requests stay uncollected until both pictures are
  // hidden. Run(0) then steps no frame and only gathers them: two frames times two lights make
  // four.
  Step(2);
  Hide(0);
  Hide(1);
  // Each frame alternates work and home: the work reaction sends in both frames.
  EXPECT_EQ(Run(0), (Sent{{2, 35000}, {2, 35000}, {4, 35000}, {4, 35000}}));
}

}  // namespace
}  // namespace arhome
