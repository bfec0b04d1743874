#pragma once
// Debug aid: reports once whether its object is active.

#include "platform/core/component.h"
#include "platform/core/format.h"
#include "platform/core/gameobject.h"
#include "platform/core/log.h"

namespace arhome::home {

class test1 : public Component {
 public:
  void Start() override { log().Info(fmt::Bool(gameObject().activeSelf()) + "isactivite"); }
  void Update() override {}
};

}  // namespace arhome::home
