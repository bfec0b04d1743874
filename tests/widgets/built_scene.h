#pragma once
// Builds a test's objects as a scene that the engine loads, so that each component
// gets its creation step after the test has set its fields, as a scene's components do.
//
//   Lightning* l = nullptr;
//   LoadBuiltScene(engine, [&] { l = &engine.CreateObject("Sky").AddComponent<Lightning>(); l->Enabled = true; });

#include <functional>

#include "platform/core/engine.h"

namespace arhome {

inline void LoadBuiltScene(Engine& engine, std::function<void()> build) {
  const int index = engine.RegisterScene("Built", [b = std::move(build)](Engine&) { b(); });
  engine.LoadScene(index);
}

}  // namespace arhome
