/*
 * Turns a scene object into one line of text by asking it for one kind of component after another
 * and collecting a phrase for what it finds. The phrases gather in a list in the fixed order of
 * the checks and are joined with "; " at the end, so lines from different moments can be compared
 * part by part. Docking cells come from the state CanvasManager shares, not from the object
 * itself.
 */
#include "sim/describe.h"

#include <vector>

#include "platform/core/format.h"
#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "widgets/layout/docking_grid.h"
#include "widgets/layout/layout_groups.h"
#include "widgets/layout/ui_effects.h"
#include "widgets/tiles/icon_colour_tiles.h"
#include "widgets/tiles/icon_tiles.h"

namespace arhome::sim {

namespace {

std::string Colour(Color c) {
  return "(" + fmt::Fixed(c.r, 2) + ", " + fmt::Fixed(c.g, 2) + ", " + fmt::Fixed(c.b, 2) + ", " + fmt::Fixed(c.a, 2) +
         ")";
}

std::string Colour(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// `free` is the value a cell must equal to be listed, so one loop serves both lists. With
// dotsState holding true, false, true, Cells(true) gives "0 2" and Cells(false) gives "1".
std::string Cells(bool free) {
  std::string out;
  for (std::size_t i = 0; i < widgets::CanvasManager::dotsState.size(); ++i)
    if (widgets::CanvasManager::dotsState[i] == free) out += (out.empty() ? "" : " ") + std::to_string(i);
  return out.empty() ? "none" : out;
}

}  // namespace

std::string Describe(const GameObject& o) {
  std::vector<std::string> parts;
  auto add = [&parts](std::string s) { parts.push_back(std::move(s)); };
  if (auto* rect = o.GetComponent<RectTransform>())
    add("size " + fmt::Vector(rect->rectSize()) + " at " + fmt::Vector(o.transform().localPosition()));
  if (auto* analyzer = o.GetComponent<widgets::ColorAnalyzer>()) {
    // An analyzer without an icon or sprite skips the name but can still report its background.
    if (analyzer->thisicon && analyzer->thisicon->sprite) add("shows " + analyzer->thisicon->sprite->name());
    if (analyzer->showimage) add("background " + Colour(analyzer->showimage->color));
  }
  if (auto* text = o.GetComponent<Text>()) add("text \"" + text->text + "\"");
  // A Text reports its words instead of its colour. "(hidden)" goes by the object's own active
  // flag, so an inactive parent does not show here.
  if (auto* graphic = o.GetComponent<Graphic>(); graphic && !o.GetComponent<Text>())
    add("colour " + Colour(graphic->color) + (o.activeSelf() ? "" : " (hidden)"));
  // Corners follow the mesh's vertex order; without a graphic there is no mesh to read.
  if (auto* gradient = o.GetComponent<widgets::UIGradientAdvantance>(); gradient && gradient->graphic()) {
    std::string corners;
    for (const UIVertex& v : gradient->graphic()->mesh().vertices())
      corners += (corners.empty() ? "" : " ") + Colour(v.color);
    add("gradient at " + fmt::Float(gradient->_angle) + " degrees, corners " + corners);
  }
  if (auto* group = o.GetComponent<CanvasGroup>()) add("alpha " + fmt::Fixed(group->alpha, 2));
  if (auto* canvas = o.GetComponent<Canvas>()) add("sorting order " + std::to_string(canvas->sortingOrder));
  if (auto* grid = o.GetComponent<widgets::FlexiableGridLayout>())
    add(std::to_string(grid->rows) + " rows, " + std::to_string(grid->columns) + " columns of " +
        fmt::Vector(grid->cellSize));
  if (auto* radial = o.GetComponent<widgets::RadialLayout>())
    add("circle of radius " + fmt::Float(radial->fDistance) + " over " +
        fmt::Float(radial->MaxAngle - radial->MinAngle) + " degrees");
  if (o.GetComponent<widgets::CanvasManager>()) add("occupied cells " + Cells(false) + "; free " + Cells(true));
  // This is the world position, while the rectangle's phrase gives the local one.
  if (auto* widget = o.GetComponent<widgets::widgetMain>())
    add(std::string(widgets::CanvasManager::Name(widget->type)) + " on snap point " + std::to_string(widget->initDot) +
        " at " + fmt::Vector(o.transform().position()));
  if (auto* ani = o.GetComponent<widgets::Icon_hover_ani>())
    if (auto* animator = ani->iconfront ? ani->iconfront->GetComponent<Animator>() : nullptr)
      add("hovering " + fmt::Bool(animator->GetBool("hovering")));
  if (auto* source = o.GetComponent<AudioSource>())
    add(source->isPlaying() && source->clip ? "playing \"" + source->clip->name() + "\"" : "silent");
  // The test is on phrases, not components: an object with only an Icon_hover_ani that has no
  // iconfront still gets its place and turn.
  if (parts.empty())
    add("at " + fmt::Vector(o.transform().position()) + " turned " + fmt::Vector(o.transform().eulerAngles()));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace arhome::sim
