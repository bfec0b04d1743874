/*
 * Checks a figure that mirrors the wearer's head, counts squats and jumps with a delayed sound for
 * each, and takes a random colour on a nod. The FigureTest constructor poses the head, builds the
 * figure and hands its parts to follow_move, but runs no frame, so each test chooses its own first
 * step and frame time. The tests then change the head pose, step, and read back counts, labels,
 * animator flags, plays and transforms. Nods arrive through a static event that outlives any
 * single figure.
 */
#include "widgets/companions/follow_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/gestures/head_nod_detector.h"
#include "platform/core/subscription.h"
#include "platform/media/media.h"
#include "platform/ui/text.h"
#include "tests/support/row_name.h"
#include "tests/support/xr_fixture.h"

namespace arhome::widgets {
namespace {

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Out-expo written out: 1 - 2^(-10 t).
float OutExpo(double t) { return static_cast<float>(1 - std::pow(2.0, -10 * t)); }

class FigureTest : public XrFixture {
 protected:
  // The wearer stands with the head at height 0, so that the squat and jump lines sit
  // exactly at -0.5 and 0.1.
  explicit FigureTest(Vec3 head = Vec3(0), float yaw = 0, Vec3 figure = {1, 0, 3}) {
    driver().SetHeadPose(head, math::Euler(0, yaw, 0));
    GameObject& guy = engine.CreateObject("Guy");
    guy.transform().SetPosition(figure);
    guy.transform().SetEulerAngles({0, 180, 0});
    animator = Ref<Animator>(guy.AddComponent<Animator>());
    GameObject& mesh = engine.CreateObject("GuyMesh", &guy.transform());
    // The test keeps its own share of the material, so it can read the colour set through the
    // renderer even after the follow_move object is destroyed.
    material = std::make_shared<Material>();
    mesh.AddComponent<MeshRenderer>().SetMaterial(material);
    GameObject& panel = engine.CreateObject("Counts");
    squats = Ref<Text>(engine.CreateObject("Squats", &panel.transform()).AddComponent<Text>());
    jumps = Ref<Text>(engine.CreateObject("Jumps", &panel.transform()).AddComponent<Text>());
    player = Ref<AudioSource>(panel.AddComponent<AudioSource>());
    follow_move& f = engine.CreateObject("Mirror").AddComponent<follow_move>();
    f.guy = guy;
    f.guymesh = mesh;
    f.countTextSquat = squats;
    f.countTextJump = jumps;
    f.soundPlayer = player;
    f.squatSoundClip = AudioClip::Sine("squat", 440, 0.2f);
    f.jumpSoundClip = AudioClip::Sine("jump", 660, 0.2f);
    figure_ = Ref<follow_move>(f);
  }
  follow_move& mirror() { return *figure_; }
  Transform& guy() { return mirror().guy->transform(); }
  void HeadAt(float y, int frames, double dt = 1.0 / 72) {
    driver().SetHeadPose({0, y, 0}, math::Identity());
    Step(frames, dt);
  }

  Ref<Animator> animator;
  std::shared_ptr<Material> material;
  Ref<Text> squats, jumps;
  Ref<AudioSource> player;
  Ref<follow_move> figure_;
};

// ---------------------------------------------------------------- squats and jumps

struct PoseStep {
  float height;
  int frames;
};

struct CountCase {
  const char* name;
  std::vector<PoseStep> steps;
  int squats, jumps;
  const char* squatLabel;
  const char* jumpLabel;
  // The flags as the last frame leaves them, not whether a squat or jump ever took place:
  // ThirdSquat ends standing, so it counts three and expects false.
  bool squatBool, jumpBool;
};

class SquatsAndJumps : public FigureTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SquatsAndJumps, CountEachSquatAndJumpOnceWhenItBegins) {
  Step(1, 1.0 / 72);
  for (const PoseStep& s : GetParam().steps) HeadAt(s.height, s.frames);
  EXPECT_EQ(mirror().squatCount, GetParam().squats);
  EXPECT_EQ(mirror().jumpCount, GetParam().jumps);
  EXPECT_EQ(squats->text, GetParam().squatLabel);
  EXPECT_EQ(jumps->text, GetParam().jumpLabel);
  EXPECT_EQ(animator->GetBool("squat"), GetParam().squatBool);
  EXPECT_EQ(animator->GetBool("jump"), GetParam().jumpBool);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SquatsAndJumps,
    ::testing::Values(
        CountCase{"HeldSquatCountsOnce", {{-0.6f, 40}}, 1, 0, "下蹲了 <size=24>1</size> 次", "", true, false},
        CountCase{"StandingUpAndSquattingAgainCountsTwo",
                  {{-0.6f, 5}, {0, 3}, {-0.6f, 5}},
                  2,
                  0,
                  "下蹲了 <size=24>2</size> 次",
                  "",
                  true,
                  false},
        CountCase{"ThirdSquat",
                  {{-0.6f, 2}, {0, 1}, {-0.7f, 2}, {0, 1}, {-0.8f, 2}, {0, 1}},
                  3,
                  0,
                  "下蹲了 <size=24>3</size> 次",
                  "",
                  false,
                  false},
        CountCase{"HalfAMetreDownIsStillStanding", {{-0.5f, 5}}, 0, 0, "", "", false, false},
        CountCase{"ATenthUpIsStillStanding", {{0.1f, 5}}, 0, 0, "", "", false, false},
        CountCase{"JustBeyondBothLines",
                  {{-0.51f, 3}, {0, 1}, {0.11f, 3}},
                  1,
                  1,
                  "下蹲了 <size=24>1</size> 次",
                  "跳起了 <size=24>1</size> 次",
                  false,
                  true},
        // From a squat straight above the jump line: "squat" stays true until a standing frame.
        CountCase{"SquatStraightIntoAJump",
                  {{-0.6f, 3}, {0.3f, 3}},
                  1,
                  1,
                  "下蹲了 <size=24>1</size> 次",
                  "跳起了 <size=24>1</size> 次",
                  true,
                  true}),
    RowName());

TEST_F(FigureTest, EachCountSoundsItsClipAfterItsDelayAndTheLaterCutsTheEarlierOff) {
  const double dt = 1.0 / 90;
  Step(1, dt);
  HeadAt(-0.6f, 1, dt);  // the squat begins
  // At 90 Hz half a second is 45 frames. The squat began in the frame above, so the next 44 must
  // stay silent and the 45th plays the clip.
  Step(44, dt);
  EXPECT_TRUE(player->plays().empty()) << "0.5 s after the squat's frame, not before";
  Step(1, dt);
  ASSERT_EQ(player->plays().size(), 1u);
  EXPECT_EQ(player->plays()[0].clip, "squat");
  EXPECT_FALSE(player->plays()[0].oneShot);
  // The jump begins in the first of these 46 frames, which leaves 45 for its own half second.
  HeadAt(0.3f, 46, dt);
  ASSERT_EQ(player->plays().size(), 2u) << "one held jump, one sound";
  EXPECT_EQ(player->plays()[1].clip, "jump");
  EXPECT_EQ(player->clip->name(), "jump");
}

// ---------------------------------------------------------------- the mirror

class Mirror : public FigureTest {
 protected:
  Mirror() : FigureTest({0.5f, 0, -1}, 30) {}
};

TEST_F(Mirror, TheFigureFollowsTheHeadsXMirrorsItsZAndTurnsAgainstItsYaw) {
  const double dt = 1.0 / 60;
  Step(1, dt);
  // Target: (1 + 0.5, 0, 3 - (-1)); a fresh one-second out-expo tween has moved one frame.
  const Vec3 start{1, 0, 3}, target{1.5f, 0, 4};
  const Vec3 first = start + (target - start) * OutExpo(dt);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(guy().position()[a], first[a], 1e-5f) << "axis " << a;
  // The distance is sqrt(0.5^2 + 4^2) = 4.03 as the frame starts and about 4.15 after the move, so
  // the flag is false whichever of the two is measured.
  EXPECT_FALSE(animator->GetBool("far")) << "4.03 from the head";
  Step(180, dt);
  // At t = 1 the OutExpo formula still leaves 2^-10 of the way, about 0.001 in z. That is ten
  // times the tolerance, so the figure has to come closer than one pass of the formula would bring
  // it.
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(guy().position()[a], target[a], 1e-4f) << "axis " << a;
  EXPECT_NEAR(guy().eulerAngles().y, 150, 1e-2f) << "180 - 30";
}

struct FarCase {
  const char* name;
  float distance;
  bool far;
};

class Far : public ::testing::WithParamInterface<FarCase>, public FigureTest {
 protected:
  // GetParam can be read this early because gtest sets the parameter before it constructs the
  // test. With the head at the origin the mirrored target equals the figure's start, so the row's
  // distance holds while the frame runs.
  Far() : FigureTest(Vec3(0), 0, {0, 0, GetParam().distance}) {}
};

TEST_P(Far, IsTrueWhileTheFigureIsWithinFourOfTheHead) {
  Step(1, 1.0 / 72);
  EXPECT_EQ(animator->GetBool("far"), GetParam().far);
}

INSTANTIATE_TEST_SUITE_P(Distances, Far,
                         ::testing::Values(FarCase{"JustWithin", 3.99f, true}, FarCase{"ExactlyFour", 4, false},
                                           FarCase{"Beyond", 6, false}),
                         RowName());

// ---------------------------------------------------------------- nods

TEST_F(FigureTest, ANodGivesTheFigureARandomColourAndSetsNodUntilTheFigureIsGone) {
  auto& detector = engine.CreateObject("NodDetector").AddComponent<interaction::HeadNodDetector>();
  detector.cameraTransform = runtime().headCamera();
  driver().SetHeadPose(Vec3(0), math::Euler(10, 0, 0));
  Step(3);
  // Seeding just before the nod lets a second generator with the same seed repeat its three draws.
  // Another draw before the nod, or a second nod within the sixty frames, would give a different
  // colour.
  engine.random().Seed(99);
  driver().NodHead(15, 0.5f);
  Step(60);
  Random expected(99);
  // Declarators are evaluated from left to right, so the draws land in the order red, green, blue.
  // As arguments of a single parenthesised call their order would be unspecified.
  const float r = expected.Value(), g = expected.Value(), b = expected.Value();
  EXPECT_EQ(material->color, Color(r, g, b, 1));
  EXPECT_TRUE(animator->GetBool("nod"));

  // Only the object holding follow_move goes. The guy, its mesh and the material stay, so a
  // listener left on the event could still recolour the material at the next nod.
  engine.Destroy(mirror().gameObject());
  Step();
  EXPECT_EQ(interaction::HeadNodDetector::OnHeadNod.Count(), 0u) << "the listener left with its figure";
  material->color = Color::White();
  driver().NodHead(15, 0.5f);
  Step(60);
  EXPECT_EQ(material->color, Color::White());
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

TEST_F(FigureTest, AFigureWithoutAMeshRendererReportsItOnANodAndOtherListenersStillHearIt) {
  engine.Destroy(*mirror().guymesh->GetComponent<MeshRenderer>());
  int heard = 0;
  Subscription<void()> other(interaction::HeadNodDetector::OnHeadNod, [&heard] { ++heard; });
  Step();
  // The event is raised directly, without a detector. The missing renderer has to end as one
  // logged error and must not keep the call from reaching the other listener.
  interaction::HeadNodDetector::OnHeadNod.Invoke();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(
      log().Texts(LogLevel::Error),
      std::vector<std::string>{"MissingReference in follow_move on \"Mirror\" (OnHeadNod): a reference to Renderer "
                               "is none"});
}

}  // namespace
}  // namespace arhome::widgets
