// The scene effects: the depth-faded point grid, the lightning, timed effect copies
// and objects that remove themselves, stepped at the headsets' frame rates.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/media/audio.h"
#include "platform/media/render.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/frame_rates.h"
#include "tests/support/row_name.h"
#include "tests/widgets/built_scene.h"
#include "widgets/effects/depth_based_transparency.h"
#include "widgets/effects/lightning.h"
#include "widgets/effects/play_effect.h"

namespace arhome {
namespace {

using widgets::Cleanup;
using widgets::DepthBasedTransparency;
using widgets::Lightning;
using widgets::PlayEffect;

// Compares axis by axis with non-fatal checks, so one wrong component does not hide the others,
// and the failure text names the axis by index.
void ExpectVec(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

// ---------------------------------------------------------------- the point grid

class PointGrid : public EngineFixture {
 protected:
  // A grid (defaults unless `settings` changes them) on an object away from the
  // origin, around an interface object at `interfaceAt`.
  DepthBasedTransparency& Build(Vec3 interfaceAt, const std::function<void(DepthBasedTransparency&)>& settings = {}) {
    // Order matters here: the template and the interface object exist before the grid component
    // refers to them, and `settings` runs last so that it can override anything set above it. The
    // grid has not been through a frame when this returns, so callers step the engine before they
    // look at its points.
    GameObject& point = engine.CreateTemplate("Point");
    point.AddComponent<MeshRenderer>().sharedMaterial = pointMaterial;
    GameObject& thing = engine.CreateObject("Interface");
    thing.transform().SetPosition(interfaceAt);
    interfaceObject = thing;
    GameObject& holder = engine.CreateObject("Grid");
    // The holder is both moved and turned so that its pose cannot pass unnoticed. A grid that
    // placed its points relative to the holder would come out about 10 units off in x and turned
    // by 30 degrees, and the layout checks would fail.
    holder.transform().SetPosition({10, 0, 0});
    holder.transform().SetRotation(math::Euler(0, 30, 0));
    auto& grid = holder.AddComponent<DepthBasedTransparency>();
    grid.interfaceObject = thing;
    grid.pointCloudPrefab = point;
    // An empty function object means the defaults stay; calling it without this check would throw.
    if (settings) settings(grid);
    return grid;
  }

  // Indices run row, column, depth, which is z, x, y in space. There is no bounds check, so a
  // frame must have filled `pointCloud` first and the indices must lie inside the counts in use.
  static GameObject& At(DepthBasedTransparency& g, int i, int j, int k) {
    return *g.pointCloud[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
  }
  // Reads the renderer's own `material()`, not the shared one the template was given, so two
  // points can report different alphas. Hidden points can be read as well.
  static float Alpha(GameObject& point) { return point.GetComponent<Renderer>()->material()->color.a; }

  // Keeps the interface object moving (a write each frame) for `frames` frames.
  void Move(int frames, double dt) {
    for (int f = 0; f < frames; ++f) {
      // Writing the same position back is enough to count as movement, since the grid reacts to
      // the write and not to a changed value. The distances to the points therefore stay fixed
      // over the frames, and the expected alphas can be worked out by hand.
      interfaceObject->transform().SetPosition(interfaceObject->transform().position());
      Step(1, dt);
    }
  }

  // Shared with the template's renderer, which lets a test change the colour before the grid is
  // built and check afterwards that fading left this material alone.
  std::shared_ptr<Material> pointMaterial = std::make_shared<Material>();
  Ref<GameObject> interfaceObject;
};

// Expected corners follow centre − spacing × (count − 1) / 2 on each axis. With the defaults that
// is 0 − 1 × 9 / 2 = −4.5 for the first point and −4.5 + 9 = 4.5 for the last. Each count has to
// be at least 2, because the test also reads index 1 along every axis.
struct GridCase {
  const char* name;
  int rows, columns, depths;
  Vec3 spacing;  // width (x), height (y), depth (z)
  Vec3 center;
  Vec3 first;  // [0][0][0]
  Vec3 last;   // [rows-1][columns-1][depths-1]
};

class PointGridLayout : public PointGrid, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PointGridLayout, FillsTheBoxRowsAlongZColumnsAlongXDepthAlongYUnderItsObject) {
  const GridCase& c = GetParam();
  auto& grid = Build({0, 0, 0}, [&](DepthBasedTransparency& g) {
    g.rowCount = c.rows;
    g.columnCount = c.columns;
    g.depthCount = c.depths;
    g.spacingWidth = c.spacing.x;
    g.spacingHeight = c.spacing.y;
    g.spacingDepth = c.spacing.z;
    g.centerPoint = c.center;
  });
  Step();
  // The three size checks are fatal because the lines after them index into these vectors. They
  // look at the first row and first column only; the child count below covers the total, such as 2
  // × 3 × 4 = 24.
  ASSERT_EQ(grid.pointCloud.size(), static_cast<std::size_t>(c.rows));
  ASSERT_EQ(grid.pointCloud[0].size(), static_cast<std::size_t>(c.columns));
  ASSERT_EQ(grid.pointCloud[0][0].size(), static_cast<std::size_t>(c.depths));
  EXPECT_EQ(grid.transform().childCount(), c.rows * c.columns * c.depths);
  // The expected values are world positions centred on `centerPoint`, although the points are
  // children of a holder standing at x = 10.
  ExpectVec(At(grid, 0, 0, 0).transform().position(), c.first, "first point");
  ExpectVec(At(grid, c.rows - 1, c.columns - 1, c.depths - 1).transform().position(), c.last, "last point");
  // One step along each index: row i moves along z, column j along x, depth k along y.
  ExpectVec(At(grid, 1, 0, 0).transform().position(), c.first + Vec3(0, 0, c.spacing.z), "next row");
  // In the "SpacedAndCentred" case this point is at x = 0.5 + 0.5 = 1, and the next depth is at y
  // = −1 + 2 = 1. The three spacings differ, so swapping two axes would show.
  ExpectVec(At(grid, 0, 1, 0).transform().position(), c.first + Vec3(c.spacing.x, 0, 0), "next column");
  ExpectVec(At(grid, 0, 0, 1).transform().position(), c.first + Vec3(0, c.spacing.y, 0), "next depth");
  // Parentage and pose are checked apart: the points hang under the grid's object, yet their world
  // rotation is the identity and not the holder's 30 degrees.
  EXPECT_TRUE(At(grid, 0, 0, 0).transform().parent() == &grid.transform());
  EXPECT_NEAR(math::Angle(At(grid, 0, 0, 0).transform().rotation(), math::Identity()), 0, 1e-3f) << "not turned";
}

INSTANTIATE_TEST_SUITE_P(
    Grids, PointGridLayout,
    ::testing::Values(GridCase{"Defaults", 10, 10, 10, {1, 1, 1}, {0, 0, 0}, {-4.5f, -4.5f, -4.5f}, {4.5f, 4.5f, 4.5f}},
                      // x = 1 − 0.5 × 2 / 2 + 0.5 j, y = 2 − 2 × 3 / 2 + 2 k, z = 3 − 1 × 1 / 2 + i
                      GridCase{
                          "SpacedAndCentred", 2, 3, 4, {0.5f, 2, 1}, {1, 2, 3}, {0.5f, -1, 2.5f}, {1.5f, 5, 3.5f}}),
    RowName());

// `alpha` is compared only when `shown` is true, so the zeros in the hidden cases carry no
// expectation.
struct LitPoint {
  const char* name;
  int i, j, k;
  bool shown;
  float alpha;  // when shown
};

class PointGridWhileMoving : public PointGrid, public ::testing::WithParamInterface<LitPoint> {};

// The interface object sits on the grid point (-0.5, 0.5, 0.5), that is [5][4][5].
TEST_P(PointGridWhileMoving, ShowsPointsWithinFiveFadingWithDistance) {
  const LitPoint& p = GetParam();
  // With the default layout, column 4 is x = −4.5 + 4 = −0.5, while depth 5 and row 5 give y = z =
  // 0.5. The object thus coincides with a point and the distances to others on the same line are
  // whole numbers.
  auto& grid = Build({-0.5f, 0.5f, 0.5f});
  Move(3, 1.0 / 72);
  EXPECT_TRUE(grid.isInterfaceMoving);
  GameObject& point = At(grid, p.i, p.j, p.k);
  EXPECT_EQ(point.activeSelf(), p.shown);
  if (p.shown) {
    EXPECT_NEAR(Alpha(point), p.alpha, 1e-6f);
  }
}

// Alpha is 1 − distance / 10. [8][4][5] lies 3 away along z and gets 0.7; [5][9][5] lies 5 away
// along x, gets 0.5 and is still shown, so the limit itself is included. One more step in y gives
// √(25 + 1) ≈ 5.1, which is hidden.
INSTANTIATE_TEST_SUITE_P(Points, PointGridWhileMoving,
                         ::testing::Values(LitPoint{"AtTheObject", 5, 4, 5, true, 1},
                                           LitPoint{"ThreeAway", 8, 4, 5, true, 0.7f},
                                           LitPoint{"ExactlyAtTheThreshold", 5, 9, 5, true, 0.5f},
                                           // (4.5, 1.5, 0.5): the square root of 26 away
                                           LitPoint{"JustBeyondTheThreshold", 5, 9, 6, false, 0},
                                           LitPoint{"FarCorner", 0, 0, 0, false, 0}),
                         RowName());

TEST_F(PointGrid, TurningOrScalingTheObjectInPlaceCountsAsMovement) {
  auto& grid = Build({-0.5f, 0.5f, 0.5f});
  // Two frames pass before the flag is read, so what is checked is a frame with no write to the
  // object since the one before.
  Step();
  Step();
  EXPECT_FALSE(grid.isInterfaceMoving) << "nothing written";
  interfaceObject->transform().Rotate({0, 10, 0});
  Step();
  EXPECT_TRUE(grid.isInterfaceMoving) << "turned";
  // The flag covers only the frame after a write: one step without a new write clears it, which
  // also gives the scaling check below a false value to start from.
  Step();
  EXPECT_FALSE(grid.isInterfaceMoving);
  interfaceObject->transform().SetLocalScale(Vec3(2));
  Step();
  EXPECT_TRUE(grid.isInterfaceMoving) << "scaled";
}

TEST_F(PointGrid, EachPointColoursItsOwnMaterial) {
  auto& grid = Build({-0.5f, 0.5f, 0.5f});
  // Set before the first frame, so that the points are built from a template that already has this
  // colour.
  pointMaterial->color = {0.2f, 0.4f, 0.6f, 1};
  Move(2, kDt);
  const Color c = At(grid, 8, 4, 5).GetComponent<Renderer>()->material()->color;
  // Alpha is forced to 1 on the left side because the fade changes it; only the other three
  // channels are compared here, and alpha has its own check with a tolerance.
  EXPECT_EQ(Color(c.r, c.g, c.b, 1), Color(0.2f, 0.4f, 0.6f, 1)) << "red, green and blue kept";
  EXPECT_NEAR(c.a, 0.7f, 1e-6f);
  // Had the grid written to the shared material, this alpha would have dropped and all points
  // would show one common value.
  EXPECT_EQ(pointMaterial->color.a, 1) << "the template's material is untouched";
}

class PointGridFade : public PointGrid, public ::testing::WithParamInterface<FrameRate> {};

// The object stops; the k-th still frame gives every point 1 − (k − 1) dt / 2.
TEST_P(PointGridFade, EveryPointFadesTogetherOverTwoSecondsThenHides) {
  const double dt = GetParam().dt;
  auto& grid = Build({-0.5f, 0.5f, 0.5f});
  Move(2, dt);
  // The two points cover both starting states: one is 3 away and shown at alpha 0.7, the other is
  // a far corner and hidden. The fatal checks below make sure of this, as the rest of the test
  // would prove little otherwise.
  GameObject& lit = At(grid, 8, 4, 5);
  GameObject& hidden = At(grid, 0, 0, 0);
  ASSERT_TRUE(lit.activeSelf());
  ASSERT_FALSE(hidden.activeSelf());

  // The fade does not continue from the distance alpha: the lit point goes from 0.7 up to 1, since
  // the alpha is taken while the fade time is still 0.
  Step(1, dt);
  EXPECT_FALSE(grid.isInterfaceMoving);
  EXPECT_EQ(Alpha(lit), 1) << "the first still frame lights every point fully";
  EXPECT_EQ(Alpha(hidden), 1) << "hidden points too";
  EXPECT_FALSE(hidden.activeSelf()) << "but does not show them";

  // With N = Frames(1, dt), this is still frame N + 1, so the alpha is 1 − N dt / 2 = 0.5 at every
  // rate.
  Step(Frames(1, dt), dt);  // one second later
  EXPECT_NEAR(Alpha(lit), 0.5f, 1e-5f);
  EXPECT_NEAR(Alpha(hidden), 0.5f, 1e-5f);
  EXPECT_TRUE(lit.activeSelf()) << "lit points stay visible while they fade";

  // Still frame 2N gives 1 − (2N − 1) dt / 2 = dt / 2, for example 1 / 144 at 72 frames a second.
  // The points must still be visible with that last trace of alpha.
  Step(Frames(1, dt) - 1, dt);  // the last frame before two seconds
  EXPECT_NEAR(Alpha(lit), dt / 2, 1e-5f);
  EXPECT_TRUE(lit.activeSelf());
  Step(1, dt);  // two seconds after the first still frame
  EXPECT_EQ(Alpha(lit), 0);
  EXPECT_FALSE(lit.activeSelf()) << "all hidden once the fade is over";
  // The timer has advanced in 2N + 1 still frames, one more than the 2N that make two seconds,
  // because the frame that hides the points counts as well.
  EXPECT_NEAR(grid.elapsedTime, 2 + dt, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rates, PointGridFade, ::testing::ValuesIn(kFrameRates), RowName());

// `moving` picks which of the two alphas is tested: the one from the distance while the object
// moves, or the one from the fade time once it rests.
struct ZeroCase {
  const char* name;
  float fadeOutDuration, maxDistance;
  bool moving;  // which alpha the case is about
};

class PointGridZeroLengths : public PointGrid, public ::testing::WithParamInterface<ZeroCase> {};

// No length to divide by: the alpha is 0 at once, never 0/0 or minus infinity.
TEST_P(PointGridZeroLengths, FadeAtOnce) {
  const ZeroCase& c = GetParam();
  auto& grid = Build({-0.5f, 0.5f, 0.5f}, [&](DepthBasedTransparency& g) {
    g.fadeOutDuration = c.fadeOutDuration;
    g.maxDistance = c.maxDistance;
  });
  Move(2, kDt);
  if (!c.moving) Step();
  // The two points would fail in different ways without a guard on `maxDistance`: at the object
  // itself the distance is 0 and gives 0/0, while 3 away it gives 1 − 3/0, which is minus
  // infinity.
  for (const auto& [i, j, k] : {std::array{5, 4, 5}, std::array{8, 4, 5}}) {
    GameObject& p = At(grid, i, j, k);
    EXPECT_EQ(Alpha(p), 0) << i << j << k;
    // Visibility while moving depends on the distance threshold and not on the alpha, so a point
    // within range stays active even when its alpha is 0.
    EXPECT_EQ(p.activeSelf(), c.moving) << "shown while moving, hidden once still";
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, PointGridZeroLengths,
                         ::testing::Values(ZeroCase{"NoFadeTime", 0, 10, false},
                                           ZeroCase{"NegativeFadeTime", -1, 10, false},
                                           ZeroCase{"NoMaxDistance", 2, 0, true}),
                         RowName());

// ---------------------------------------------------------------- lightning

class Flashes : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {
 protected:
  // `Enabled` is assigned after the component is added and still decides whether the flashes
  // start, so all the settings belong inside the callback. Changing `Enabled` once the scene is
  // loaded does not start them.
  Lightning& Build(bool enabled = true, bool withSound = true) {
    Lightning* l = nullptr;
    LoadBuiltScene(engine, [&] {
      GameObject& o = engine.CreateObject("Sky");
      light = Ref<Light>(o.AddComponent<Light>());
      // A flash peaks below 0.4, so 0.8 cannot come from one. Finding it later proves that the
      // light was never written.
      light->intensity = 0.8f;
      auto& sound = o.AddComponent<AudioSource>();
      sound.clip = AudioClip::Sine("thunder", 60, 2);
      thunder = Ref<AudioSource>(sound);
      l = &o.AddComponent<Lightning>();
      l->TargetLight = light;
      l->Enabled = enabled;
      // Equal limits take the chance out of the random wait: each draw can only give 3 seconds.
      l->MinWaitTime = 3;
      l->MaxWaitTime = 3;
      // Without sound the audio source still exists and `thunder` still points at it, so a test
      // can check that its list of plays stays empty.
      if (withSound) l->Sound = thunder;
    });
    return *l;
  }

  Ref<Light> light;
  Ref<AudioSource> thunder;
};

// One flash, worked out from its two approaches written in closed form: rising,
// 0.4 − 0.4 (1 − a)^n with a = 15 dt; falling from r, −0.1 + (r + 0.1)(1 − b)^n with
// b = 3 dt.
struct Flash {
  std::vector<double> steps;  // the intensity after each frame of the flash
};
// At 60 frames a second a = 0.25 and b = 0.05. The rise goes 0.1, 0.175, 0.231, 0.273, 0.305 and
// stops at the first value of at least 0.3; the fall starts at 0.285 and needs 28 frames, so the
// flash has 33 steps. The `std::min` calls cap a frame's share at the whole remaining distance.
Flash WorkedFlash(double dt) {
  Flash f;
  const double a = std::min(15 * dt, 1.0), b = std::min(3 * dt, 1.0);
  double r = 0;
  // The approach aims at 0.4 but stops at 0.3. Aiming at 0.3 itself would only creep closer and
  // the loop would have no sure end; the fall aims at −0.1 for the same reason.
  for (int n = 1; r < 0.3; ++n) f.steps.push_back(r = 0.4 - 0.4 * std::pow(1 - a, n));
  double v = r;
  // The value that ends the loop is stored too, so the last step is 0 or slightly below it. The
  // light is set to exactly 0 one frame later.
  for (int n = 1; v > 0; ++n) f.steps.push_back(v = -0.1 + (r + 0.1) * std::pow(1 - b, n));
  return f;
}

TEST_P(Flashes, FlashEveryThreeSecondsPlusAFlashWithThunderAtTheFirstStep) {
  const double dt = GetParam().dt;
  Build();
  const Flash flash = WorkedFlash(dt);
  const int first = Frames(3, dt);  // created at 0: the wait ends in the frame at 3 s
  // Stops one frame short of the first flash, so that both a late start and an early one would be
  // caught.
  Step(first - 1, dt);
  EXPECT_EQ(light->intensity, 0.8f) << "left alone until the first flash";
  EXPECT_TRUE(thunder->plays().empty());
  for (std::size_t n = 0; n < flash.steps.size(); ++n) {
    Step(1, dt);
    EXPECT_NEAR(light->intensity, flash.steps[n], 1e-5) << "flash frame " << n;
    if (n == 0) {
      EXPECT_EQ(thunder->plays().size(), 1u) << "the thunder starts with the first step";
    }
  }
  // This extra frame ends the flash and also begins the next wait, which is why the following step
  // count is Frames(3, dt) − 1 and not the full three seconds.
  Step(1, dt);
  EXPECT_EQ(light->intensity, 0) << "rests at 0";
  // The next wait starts in that frame: three seconds later the next flash.
  Step(Frames(3, dt) - 1, dt);
  EXPECT_EQ(thunder->plays().size(), 1u);
  EXPECT_EQ(light->intensity, 0);
  Step(1, dt);
  EXPECT_EQ(thunder->plays().size(), 2u);
  EXPECT_NEAR(light->intensity, flash.steps[0], 1e-5);
  const auto& plays = thunder->plays();
  // Counted from thunder to thunder: at 60 frames a second, 33 flash frames + 180 waiting frames =
  // 213.
  EXPECT_EQ(plays[1].frame - plays[0].frame, static_cast<std::int64_t>(flash.steps.size()) + Frames(3, dt))
      << "three seconds plus the length of a flash";
}

// Each cycle draws its own wait between 2 and 5 s from the engine's generator: the
// same draws from a generator seeded alike give the frames of the first two thunders.
TEST_P(Flashes, EachWaitIsDrawnAfreshBetweenTheLeastAndTheMostWait) {
  const double dt = GetParam().dt;
  // Seeding has to come before the scene is loaded, as the first wait may be drawn as soon as the
  // component starts. The comparison also needs the lightning to be the only user of this
  // generator.
  engine.random().Seed(2024);
  LoadBuiltScene(engine, [&] {
    GameObject& o = engine.CreateObject("Sky");
    auto& l = o.AddComponent<Lightning>();
    l.TargetLight = o.AddComponent<Light>();
    auto& sound = o.AddComponent<AudioSource>();
    sound.clip = AudioClip::Sine("thunder", 60, 2);
    l.Sound = thunder = Ref<AudioSource>(sound);
    l.Enabled = true;
    l.MinWaitTime = 2;
    l.MaxWaitTime = 5;
  });
  Random replay(2024);
  const double waits[] = {replay.Range(2.0f, 5.0f), replay.Range(2.0f, 5.0f)};
  // Guards the comparison itself: with two equal draws, a component that reused its first wait
  // would pass unnoticed.
  ASSERT_NE(waits[0], waits[1]);
  // A wait ends in the first frame whose time reaches it.
  auto framesFor = [dt](double seconds) { return static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-6)); };
  // The small 1e-6 taken off inside `framesFor` absorbs rounding. A quotient that should be 150
  // but comes out a hair above it would otherwise be rounded up to 151.
  const std::int64_t first = framesFor(waits[0]);
  const auto flash = static_cast<std::int64_t>(WorkedFlash(dt).steps.size());
  // Runs exactly up to the frame of the second thunder, so the fatal size check below fails if
  // that thunder is even one frame late.
  Step(static_cast<int>(first + flash + framesFor(waits[1])), dt);
  const auto& plays = thunder->plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].frame, first);
  EXPECT_EQ(plays[1].frame, first + flash + framesFor(waits[1])) << "the second wait is a new draw";
}

INSTANTIATE_TEST_SUITE_P(Rates, Flashes, ::testing::ValuesIn(kFrameRates), RowName());

// A plain TEST_F on a parameterised fixture has no parameter, and calling GetParam() here would
// abort. These tests therefore use the fixed step kDt.
TEST_F(Flashes, NoSoundStillFlashes) {
  Build(true, false);
  Step(Frames(3, kDt));
  EXPECT_NEAR(light->intensity, 0.1f, 1e-6f) << "0.4 × 15 / 60";
  EXPECT_TRUE(thunder->plays().empty());
}

// `Enabled` is looked at when the component starts. Ten seconds would be enough for several
// flashes, yet the light keeps its 0.8, so the later assignment has no effect.
TEST_F(Flashes, DisabledAtCreationNeverStartsAndEnablingLaterDoesNotEither) {
  Lightning& l = Build(false);
  Step(30);
  l.Enabled = true;
  Step(Frames(10, kDt));
  EXPECT_EQ(light->intensity, 0.8f);
  EXPECT_TRUE(thunder->plays().empty());
}

TEST_F(Flashes, DisablingEndsThemAtTheStartOfTheNextCycle) {
  Lightning& l = Build();
  // One second into the three-second wait. The flag is not looked at again until the next cycle
  // begins, so the wait and its flash run to their end and leave the light at 0.
  Step(60);
  l.Enabled = false;  // during the first wait: that flash still comes
  Step(Frames(10, kDt));
  EXPECT_EQ(thunder->plays().size(), 1u);
  EXPECT_EQ(light->intensity, 0);
  l.Enabled = true;
  Step(Frames(10, kDt));
  EXPECT_EQ(thunder->plays().size(), 1u) << "not restarted";
}

TEST_F(Flashes, NoLightNeverStarts) {
  LoadBuiltScene(engine, [&] { engine.CreateObject("Sky").AddComponent<Lightning>().Enabled = true; });
  Step(Frames(5, kDt));
  // No routine is running at all, so the missing light is noticed before the cycle starts and is
  // not reported as an error.
  EXPECT_EQ(engine.routineCount(), 0u);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// ---------------------------------------------------------------- timed effects

struct IntervalCase {
  // `interval` is the expected time in seconds between copies. It equals `overrideTime` only when
  // that is above 0; zero and negative values fall back to 1.5.
  const char* name;
  float overrideTime;
  double interval;
};

class EffectCopies : public EngineFixture, public ::testing::WithParamInterface<std::tuple<IntervalCase, FrameRate>> {
 protected:
  // `effect` may be null. The node gets a position and a turn of its own while the spawner is left
  // where it was created, so a copy placed at the spawner would be told apart.
  PlayEffect& Build(float overrideTime, GameObject* effect) {
    GameObject& node = engine.CreateObject("Node");
    node.transform().SetPosition({1, 2, 3});
    node.transform().SetRotation(math::Euler(0, 45, 0));
    GameObject& o = engine.CreateObject("Spawner");
    auto& p = o.AddComponent<PlayEffect>();
    p.Effect = effect;
    p.Node = node;
    p.OverrideTime = overrideTime;
    return p;
  }
  // Counting by tag works because a copy keeps its template's tag while the template itself is not
  // found: the count is 0 before the first copy.
  std::size_t Copies() const { return engine.FindGameObjectsWithTag("Spark").size(); }
  GameObject& Spark() {
    GameObject& t = engine.CreateTemplate("Spark");
    t.SetTag("Spark");
    return t;
  }
};

TEST_P(EffectCopies, OneCopyPerIntervalAtTheNodeFromOneIntervalAfterCreation) {
  const auto& [c, rate] = GetParam();
  Build(c.overrideTime, &Spark());
  // For 0.5 s at 60 frames a second this is 30: no copy after 29 frames, one after 30, still one
  // after 59, two after 60 and five after 150.
  const int every = Frames(c.interval, rate.dt);
  Step(every - 1, rate.dt);
  EXPECT_EQ(Copies(), 0u);
  Step(1, rate.dt);
  ASSERT_EQ(Copies(), 1u) << "one interval after the component";
  GameObject& copy = *engine.FindWithTag("Spark");
  EXPECT_EQ(copy.name(), "Spark(Clone)");
  EXPECT_EQ(copy.transform().parent(), nullptr);
  ExpectVec(copy.transform().position(), {1, 2, 3}, "at the node");
  EXPECT_NEAR(math::Angle(copy.transform().rotation(), math::Euler(0, 45, 0)), 0, 1e-3f) << "turned as the node";
  Step(every - 1, rate.dt);
  EXPECT_EQ(Copies(), 1u);
  Step(1, rate.dt);
  EXPECT_EQ(Copies(), 2u);
  Step(every * 3, rate.dt);
  EXPECT_EQ(Copies(), 5u) << "none is ever removed";
}

INSTANTIATE_TEST_SUITE_P(Intervals, EffectCopies,
                         ::testing::Combine(::testing::Values(IntervalCase{"Override", 0.5f, 0.5},
                                                              IntervalCase{"ZeroMeansDefault", 0, 1.5},
                                                              IntervalCase{"NegativeMeansDefault", -2, 1.5}),
                                            ::testing::ValuesIn(kFrameRates)),
                         RowName());

TEST_F(EffectCopies, NoEffectMakesNothing) {
  Build(0.5f, nullptr);
  Step(120);
  // The two objects are the node and the spawner. Two seconds are four intervals, so a copy made
  // from nothing would have raised the count.
  EXPECT_EQ(engine.objectCount(), 2u);
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty());
}

// Copies remove themselves only when their template carries the clean-up.
TEST_F(EffectCopies, CopiesOfATemplateWithCleanupRemoveThemselves) {
  GameObject& spark = Spark();
  // The time runs for each copy from its own creation. The template is not removed by it, since
  // copies keep coming for seconds afterwards.
  spark.AddComponent<Cleanup>().TimeBeforeCleanup = 1;
  Build(0.5f, &spark);
  Step(30);
  ASSERT_EQ(Copies(), 1u);
  Step(30);
  EXPECT_EQ(Copies(), 2u) << "the second comes half a second before the first goes";
  Step(30);
  EXPECT_EQ(Copies(), 2u) << "the first goes one second after it came, as the third comes";
  // The number settles at life / interval = 1 / 0.5 = 2, because from the third copy on each
  // arrival coincides with a removal.
  Step(60 * 5);
  EXPECT_EQ(Copies(), 2u) << "two live at any time";
}

class SelfRemoval : public EngineFixture, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(SelfRemoval, CleanupDestroysItsObjectTheSetTimeAfterCreation) {
  const double dt = GetParam().dt;
  Ref<GameObject> flash;
  LoadBuiltScene(engine, [&] {
    GameObject& o = engine.CreateObject("Flash");
    // The child carries no clean-up of its own, so the final object count of 0 shows that
    // destroying the parent takes it along.
    engine.CreateObject("Glow", &o.transform());
    flash = o;
    o.AddComponent<Cleanup>().TimeBeforeCleanup = 0.5f;
  });
  Step(Frames(0.5, dt) - 1, dt);
  // The `Ref` turns false once its object is destroyed, so it can be tested after the removal,
  // where a plain reference would dangle.
  EXPECT_TRUE(flash);
  Step(1, dt);
  EXPECT_FALSE(flash);
  EXPECT_EQ(engine.objectCount(), 0u) << "with its children";
}

INSTANTIATE_TEST_SUITE_P(Rates, SelfRemoval, ::testing::ValuesIn(kFrameRates), RowName());

}  // namespace
}  // namespace arhome
