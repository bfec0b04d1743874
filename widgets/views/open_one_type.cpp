/*
 * Click handlers that spawn scaled-down copies of content templates and take away the page they
 * were opened from. Both components subscribe in Start, and their click handler just forwards to a
 * create method that returns the new object. One moves its copy and hands it to the pointer,
 * hiding the page only after that succeeds; the other leaves its copies in place and destroys the
 * page.
 */
#include "widgets/views/open_one_type.h"

#include "interaction/ar_interactive_item.h"
#include "platform/core/engine.h"
#include "widgets/hover_support.h"

namespace arhome::widgets {

namespace {

// A new top-level copy with the template's world position and rotation, scaled by `ratio`.
GameObject& SmallCopy(Engine& engine, const GameObject& original, float ratio) {
  const Transform& t = original.transform();
  GameObject& copy = engine.Instantiate(original, t.position(), t.rotation());
  // Multiplies the copy's own local scale, so proportions hold: at ratio 0.2, (1, 2, 1) becomes
  // (0.2, 0.4, 0.2).
  copy.transform().SetLocalScale(copy.transform().localScale() * ratio);
  return copy;
}

}  // namespace

// ---------------------------------------------------------------- OpenOneType

void OpenOneType::Start() {
  Listen(*this, m_Interactive->OnClick, "OnClick", [this] { OnClick(); });
}

void OpenOneType::OnClick() { CreateSphere(); }

GameObject& OpenOneType::CreateSphere() {
  GameObject& copy = SmallCopy(engine(), *Opened_content, ratio);
  Vec3 at = startpoint->position() + startpoint->rotation() * math::kForward * ZForward;
  // Subtracted, so a negative Yoffset raises the copy: with -2, a height of 1 becomes 3.
  at.y -= Yoffset;
  copy.transform().SetPosition(at);
  auto* item = copy.GetComponent<interaction::ARInteractiveItem>();
  // Checked after placement, so a copy that fails here still stays in the scene.
  if (!item) {
    log().Error("OpenOneType on \"" + name() + "\": the copy \"" + copy.name() +
                "\" has no ARInteractiveItem, so the laser cannot take it and the page stays");
    return copy;
  }
  item->TriggerAutoSelect();
  MainPage->SetActive(false);
  return copy;
}

// ---------------------------------------------------------------- OpenOneTypeSimple

void OpenOneTypeSimple::Start() {
  Listen(*this, m_Interactive->OnClick, "OnClick", [this] { OnClick(); });
}

void OpenOneTypeSimple::OnClick() { CreateNew(); }

GameObject& OpenOneTypeSimple::CreateNew() {
  GameObject& first = SmallCopy(engine(), *Opened_content, ratio);
  // Only the first copy is returned; callers get no reference to this one.
  SmallCopy(engine(), *Opened_content2, ratio);
  // Gone after the first click; later clicks find nothing left to remove.
  engine().Destroy(MainPage);
  return first;
}

}  // namespace arhome::widgets
