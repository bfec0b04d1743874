// The tween engine: one frame of many live tweens; float tweens beside tweeny.

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace arhome {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kTweens = 10000;

std::vector<Transform*> MakeObjects(Engine& engine, int n) {
  std::vector<Transform*> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(&engine.CreateObject("Object" + std::to_string(i)).transform());
  return out;
}

// 10,000 endless position and scale tweens, ten on each of 1,000 objects, as hover
// effects leave them: several tweens per transform, out-expo, mixed kinds.
void BM_TweenTransforms(benchmark::State& state) {
  Engine engine;
  auto& tw = engine.Service<TweenEngine>();
  auto objects = MakeObjects(engine, kTweens / 10);
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = *objects[static_cast<std::size_t>(i) % objects.size()];
    const float d = 0.5f + static_cast<float>(i % 7) * 0.25f;
    TweenHandle h;
    switch (i % 4) {
      case 0:
        h = tw.LocalPosition(t, {1, 2, 3}, d);
        break;
      case 1:
        h = tw.LocalScale(t, Vec3(1.1f), d);
        break;
      case 2:
        h = tw.LocalPositionAxis(t, 2, 5, d);
        break;
      default:
        h = tw.Position(t, {3, 2, 1}, d);
        break;
    }
    h.SetEase(Ease::OutExpo).SetLoops(-1, LoopType::Yoyo);
  }
  engine.Step(kDt);
  bench::TimeFrames(state, kTweens, [&] { engine.Step(kDt); });
  if (tw.ActiveCount() != kTweens) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_TweenTransforms);

// 10,000 endless world-rotation tweens to Euler angles, the shorter way.
void BM_TweenRotations(benchmark::State& state) {
  Engine engine;
  auto& tw = engine.Service<TweenEngine>();
  auto objects = MakeObjects(engine, kTweens / 10);
  for (int i = 0; i < kTweens; ++i)
    tw.Rotation(*objects[static_cast<std::size_t>(i) % objects.size()], {10, static_cast<float>(i % 360), 0}, 2)
        .SetEase(Ease::OutExpo)
        .SetLoops(-1, LoopType::Yoyo);
  engine.Step(kDt);
  bench::TimeFrames(state, kTweens, [&] { engine.Step(kDt); });
}
BENCHMARK(BM_TweenRotations);

// 10,000 endless float tweens through a getter and a setter, out-quad over a second,
// yoyo, beside the same 10,000 tweens in tweeny, the loop turned at each end as its
// manual shows.
void BM_TweenFloats(benchmark::State& state) {
  Engine engine;
  auto& tw = engine.Service<TweenEngine>();
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    tw.Float(
          v, [v] { return *v; }, [v](float x) { *v = x; }, 1, 1)
        .SetLoops(-1, LoopType::Yoyo);
  }
  engine.Step(kDt);

  std::vector<float> peerValues(kTweens, 0.0f);
  std::vector<tweeny::tween<float>> peer;
  peer.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    peer.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
  const auto dp = static_cast<float>(kDt);  // of a one-second tween
  auto peerFrame = [&] {
    for (std::size_t i = 0; i < peer.size(); ++i) {
      auto& t = peer[i];
      peerValues[i] = t.step(static_cast<float>(t.direction()) * dp);
      if (t.progress() >= 1.0f)
        t.backward();
      else if (t.progress() <= 0.0f)
        t.forward();
    }
    benchmark::ClobberMemory();
  };
  peerFrame();
  bench::TimeSideBySide(
      state, kTweens, [&] { engine.Step(kDt); }, peerFrame);
}
BENCHMARK(BM_TweenFloats);

// Components that start a new tween every frame toward a target, without stopping
// the earlier ones: 200 transforms, 0.7 s tweens, so about 8,400 live at 60 fps.
// Per live tween, creation and retirement included.
void BM_TweenStartedEveryFrame(benchmark::State& state) {
  Engine engine;
  auto& tw = engine.Service<TweenEngine>();
  auto objects = MakeObjects(engine, 200);
  auto frame = [&] {
    for (Transform* t : objects) tw.LocalScale(*t, Vec3(1.1f), 0.7f).SetEase(Ease::OutExpo);
    engine.Step(kDt);
  };
  for (int i = 0; i < 60; ++i) frame();  // reach the steady state
  const double live = static_cast<double>(tw.ActiveCount());
  bench::TimeFrames(state, live, frame);
}
BENCHMARK(BM_TweenStartedEveryFrame);

}  // namespace
}  // namespace arhome
