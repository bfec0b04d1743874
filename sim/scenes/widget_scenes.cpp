/*
 * Builds three ready-to-play object trees out of UI panels, pictures and widget components, wiring
 * the components' references by hand where they need one another. Each builder calls PlaceWearer
 * first, then creates parents before children and fills in a component's fields after adding it.
 * The tile scene paints its own icons pixel by pixel, so it loads no picture files. The grid scene
 * puts its docking board at the depth where one world unit covers one screen pixel; snap points
 * and widgets both take their places from BoardCellPixel through PointPixel and PixelToWorld,
 * which keeps them aligned.
 */
#include "sim/scenes/widget_scenes.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "home/color_getter.h"
#include "platform/media/media.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"
#include "platform/xr/xr.h"
#include "sim/scenes/room_scene_support.h"
#include "sim/start_scene.h"
#include "widgets/layout/docking_grid.h"
#include "widgets/layout/layout_groups.h"
#include "widgets/layout/ui_effects.h"
#include "widgets/tiles/color_analysis_job.h"
#include "widgets/tiles/grid_image_tile.h"
#include "widgets/tiles/icon_colour_tiles.h"
#include "widgets/tiles/icon_tiles.h"

namespace arhome::sim {

namespace {

// ---------------------------------------------------------------- helpers

GameObject& Panel(Engine& e, const std::string& name, Transform* parent, Vec3 at, Vec2 size) {
  // The position is local and the size is in the parent's units: 0.16 is 16 cm for a panel at the
  // root, while 600 under LayoutCanvas, which is scaled by 0.001, comes to 0.6 m.
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(at);
  o.AddComponent<RectTransform>().sizeDelta = size;
  return o;
}

Image& Picture(GameObject& o, Color c = Color::White()) {
  auto& image = o.AddComponent<Image>();
  image.color = c;
  return image;
}

// A picture of w x h pixels painted by `paint(x, y)`.
template <class F>
std::shared_ptr<Texture2D> Paint(int w, int h, const std::string& name, F&& paint) {
  auto tex = std::make_shared<Texture2D>(w, h, name);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->SetPixel(x, y, paint(x, y));
  return tex;
}

// ---------------------------------------------------------------- "Tiles"

// Icon i of the wall: every fifth a thin black ring on white (mostly plain: a white
// tile), the others a disc of their own hue on white.
std::shared_ptr<Texture2D> WallIcon(int i) {
  // The cast keeps the division in floats; as integers, every i below 94 would give hue 0. Icon
  // 47, for example, gets hue 0.5.
  const Color ink = i % 5 == 0 ? Color::Black() : Color::HSVToRGB(static_cast<float>(i) / 94, 0.9f, 0.9f);
  return Paint(32, 32, "icon" + std::to_string(i), [&](int x, int y) {
    // The 32 pixels run from 0 to 31, so their middle is 15.5 and the shape comes out symmetric.
    const float r = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
    // The ring covers about 138 of the 1024 pixels and the disc about 380, so white stays the
    // commonest colour in both kinds of icon.
    const bool inked = i % 5 == 0 ? (r > 10 && r < 12) : r < 11;
    return inked ? ink : Color::White();
  });
}

}  // namespace

void BuildTilesScene(Engine& e) {
  PlaceWearer(e);
  // The exit button below dereferences headCamera(), so the runtime must have its head camera by
  // then.
  auto& runtime = e.Service<xr::Runtime>();

  // The template "image1": a tile with its background and its icon, and the lists.
  GameObject& tile = e.CreateTemplate("image1");
  tile.AddComponent<RectTransform>().sizeDelta = {0.16f, 0.16f};
  auto& analyzer = tile.AddComponent<widgets::ColorAnalyzer>();
  analyzer.showimage = Picture(Panel(e, "Background", &tile.transform(), Vec3(0), {0.16f, 0.16f}));
  // The wearer looks along +z, so the small negative z puts the icon just in front of its
  // background instead of in the same plane.
  analyzer.thisicon = Picture(Panel(e, "Icon", &tile.transform(), {0, 0, -0.001f}, {0.1f, 0.1f}));
  // The two lists run in parallel: entry i of both is the same picture, once as a texture and once
  // as a sprite over that texture. The texture must be pushed first, because the sprite takes it
  // from back().
  for (int i = 0; i < widgets::Addicons::kTiles; ++i) {
    analyzer.iconstext.push_back(WallIcon(i));
    analyzer.iconssptrits.push_back(std::make_shared<Sprite>(analyzer.iconstext.back(), "icon" + std::to_string(i)));
  }
  // Registered only once the children and both lists are in place, under the name by which the
  // template is asked for.
  e.resources().AddTemplate("image1", tile);

  // The wall lays its tiles out ten by ten.
  GameObject& wall = Panel(e, "IconWall", nullptr, {-1.6f, 1.6f, 3}, {1.9f, 1.9f});
  wall.AddComponent<widgets::FlexiableGridLayout>().spacing = {0.01f, 0.01f};
  wall.AddComponent<widgets::Addicons>();

  GameObject& exit = Panel(e, "ExitButton", nullptr, {0.5f, 1.85f, 1.5f}, {0.2f, 0.1f});
  auto& exitButton = exit.AddComponent<widgets::hoverexit>();
  exitButton.exitbutton = Picture(exit);
  exitButton.headcamera = Ref<GameObject>(runtime.headCamera()->gameObject());

  // Orange on ten columns of sixteen, blue on six: orange is the most frequent.
  GameObject& icon = Panel(e, "IconTile", nullptr, {0.5f, 1.35f, 1.5f}, {0.2f, 0.2f});
  Picture(icon);
  icon.AddComponent<home::ColorGetter>();
  auto& hover = icon.AddComponent<widgets::hovericon>();
  // Slightly behind the icon and 0.04 wider and higher, so when shown it appears as a border of
  // 0.02 on each side.
  GameObject& background = Panel(e, "IconBackground", &icon.transform(), {0, 0, 0.001f}, {0.24f, 0.24f});
  hover.iconbgcolor = Picture(background, Color(0.5f, 0.5f, 0.5f, 1));
  // The background reaches beyond the tile; without this it could itself be what the pointer hits.
  hover.iconbgcolor->raycastTarget = false;
  // Starts hidden; the reference taken above still leads to it.
  background.SetActive(false);
  hover.icon = Paint(16, 16, "app-icon", [](int x, int) { return x < 10 ? Color(1, 0.5f, 0, 1) : Color::Blue(); });

  GameObject& sound = Panel(e, "SoundTile", nullptr, {0.8f, 1.35f, 1.5f}, {0.2f, 0.2f});
  Picture(sound);
  sound.AddComponent<AudioSource>().clip = AudioClip::Sine("chime", 660, 0.5f);
  auto& test = sound.AddComponent<widgets::testaudo>();
  GameObject& label = Panel(e, "SoundLabel", nullptr, {0.8f, 1.2f, 1.5f}, {0.2f, 0.05f});
  test.info = label.AddComponent<Text>();
  test.info->raycastTarget = false;

  GameObject& animated = Panel(e, "AnimatedIcon", nullptr, {0.8f, 1.85f, 1.5f}, {0.2f, 0.2f});
  Picture(animated);
  auto& ani = animated.AddComponent<widgets::Icon_hover_ani>();
  // The Animator sits on this child and not on the tile, so the tile's own picture is not what it
  // animates.
  GameObject& front = e.CreateObject("Front", &animated.transform());
  front.AddComponent<Animator>();
  ani.iconfront = front;

  // The stand-alone analyser: a 64 x 64 picture of teal shades and a little red.
  GameObject& analyser = e.CreateObject("Analyser");
  auto& job = analyser.AddComponent<widgets::jobsystemanlansyts>();
  // The 12 red columns hold 768 pixels. The other 52 columns hold four teal shades, green 150 to
  // 153, with 832 pixels each, so each single teal still outnumbers the red, though narrowly.
  // Widening the red band or adding shades would tip that balance.
  job.targetTexture = Paint(64, 64, "shades", [](int x, int y) {
    if (x < 12) return Color32{220, 30, 40, 255}.ToColor();
    return Color32{20, static_cast<unsigned char>(150 + (x + y) % 4), 160, 255}.ToColor();
  });
  GameObject& swatch = Panel(e, "AnalyserSwatch", nullptr, {1.1f, 1.6f, 1.5f}, {0.1f, 0.1f});
  job.showimgae = Picture(swatch);
  job.showimgae->raycastTarget = false;
}

namespace {

// ---------------------------------------------------------------- "Grid"

// Where the head camera shows a pixel at one world unit per pixel: the depth at which
// the 1080 pixels of the screen span 1080 units under the 60 degree view.
const float kBoardDepth = 540.0f / std::tan(30.0f * math::kDeg2Rad);

// The screen centre (960, 540) maps to the point straight ahead of the head's start. The match
// between pixels and units holds only while the head is at kHeadStart and looks along +z.
Vec3 PixelToWorld(Vec2 pixel) { return kHeadStart + Vec3(pixel.x - 960, pixel.y - 540, kBoardDepth); }

using dotType = widgets::CanvasManager::dotType;

// The pixel amid the cells a snap point covers.
Vec2 PointPixel(dotType type, int i) {
  // A 2 x 2 square can start only in the first two of the three columns, so its points count two
  // to a row and are turned into the number of their top left cell. Point 6 gives cell 9, the
  // first of the fourth row.
  const int b = type == dotType::T_2_2 ? 3 * (i / 2) + i % 2 : i;
  switch (type) {
    case dotType::T_2_1:
      // Cell b + 3 is the one directly below b, so point 2 lies between cells 2 and 5, at (1050,
      // 945).
      return (BoardCellPixel(b) + BoardCellPixel(b + 3)) / 2.0f;
    case dotType::T_2_2:
      // Cell b + 4 is the diagonal neighbour, so the middle of the two is the middle of the
      // square: for point 6, cells 9 and 13 give (915, 675).
      return (BoardCellPixel(b) + BoardCellPixel(b + 4)) / 2.0f;
    default:
      return BoardCellPixel(b);
  }
}

void GridTile(Engine& e, GameObject& grid, const std::string& name, float x, int w, int h) {
  GameObject& o = Panel(e, name, &grid.transform(), {x, 0, 0}, {1000, 800});
  o.AddComponent<Canvas>();
  o.AddComponent<CanvasGroup>();
  Picture(o, Color(0.2f, 0.2f, 0.2f, 1));
  GameObject& p = Panel(e, "Picture", &o.transform(), {80, -60, -1}, {w, h});
  // The picture's rectangle has the photo's own size and is shrunk by scale, which keeps the
  // proportions: 1920 x 1080 shows as 1152 x 648 within the 1000 x 800 tile's units.
  p.transform().SetLocalScale(Vec3(0.6f, 0.6f, 1));
  Image& picture = Picture(p);
  picture.sprite = std::make_shared<Sprite>(std::make_shared<Texture2D>(w, h), name + "-photo");
  picture.SetAlpha(0.8f);
  auto& tile = o.AddComponent<widgets::HovertemplateGridV2>();
  tile.image = p;
  tile.Zforward = -200;
}

}  // namespace

void BuildGridScene(Engine& e) {
  PlaceWearer(e);
  // The board lies far off: the camera sees that far.
  Camera::main(e)->farClipPlane = 2000;

  // Small and far enough that a tile coming forward stays under a laser aimed at it.
  GameObject& grid = e.CreateObject("PictureGrid");
  grid.transform().SetPosition({0, 1.5f, 3});
  // At this scale a 1000-unit tile is 0.2 m wide, and the 1300-unit spacing leaves 0.06 m between
  // neighbours.
  grid.transform().SetLocalScale(Vec3(0.0002f));
  GridTile(e, grid, "Portrait", -1300, 600, 1000);
  GridTile(e, grid, "Tall", 0, 700, 1000);
  GridTile(e, grid, "Landscape", 1300, 1920, 1080);
  const char* names[] = {"Portrait", "Tall", "Landscape"};
  // Linking waits until all three tiles exist, since a tile has to refer to siblings created after
  // it. The names here must match those given to GridTile, because the result of Find is
  // dereferenced at once.
  for (Transform* t : grid.transform().children()) {
    auto* tile = t->gameObject().GetComponent<widgets::HovertemplateGridV2>();
    for (const char* other : names)
      if (t->gameObject().name() != other) tile->othercanvas.emplace_back(grid.transform().Find(other)->gameObject());
  }

  GameObject& board = e.CreateObject("Board");
  GameObject& dots = e.CreateObject("Dots", &board.transform());
  GameObject& desk = e.CreateObject("Widgets", &board.transform());
  // The counts follow from 11 rows of 3 cells: 33 single cells, 10 x 3 vertical pairs and 10 x 2
  // squares. A change to the board's rows has to change all three.
  const std::pair<const char*, std::pair<dotType, int>> parents[] = {
      {"Singles", {dotType::T_1_1, 33}}, {"Pairs", {dotType::T_2_1, 30}}, {"Squares", {dotType::T_2_2, 20}}};
  for (const auto& [name, shape] : parents) {
    GameObject& parent = e.CreateObject(name, &dots.transform());
    parent.AddComponent<widgets::DotParentManager>().type = shape.first;
    for (int i = 0; i < shape.second; ++i) {
      GameObject& point = e.CreateObject(std::string(name) + " " + std::to_string(i), &parent.transform());
      // Points are created in index order and placed in world space, so point i of a parent is the
      // i that PointPixel and a widget's initDot mean.
      point.transform().SetPosition(PixelToWorld(PointPixel(shape.first, i)));
      point.AddComponent<widgets::dotMain>();
    }
  }
  struct Spec {
    const char* name;
    dotType type;
    int initDot;
    Vec3 size;
  };
  // Cells are 90 apart, so a collider of 80 leaves a gap of 10, and one spanning two cells is 90 +
  // 80 = 170. The starting cells do not overlap: 4 for the clock, 2 and 5 for the notes, 9, 10, 12
  // and 13 for the weather.
  const Spec widgets[] = {{"Clock", dotType::T_1_1, 4, {80, 80, 10}},
                          {"Notes", dotType::T_2_1, 2, {80, 170, 10}},
                          {"Weather", dotType::T_2_2, 6, {170, 170, 10}}};
  GameObject* clock = nullptr;
  for (const Spec& s : widgets) {
    GameObject& o = e.CreateObject(s.name, &desk.transform());
    // Kept for the face added below, which needs the list to hold a 1 x 1 widget.
    if (s.type == dotType::T_1_1) clock = &o;
    o.transform().SetPosition(PixelToWorld(PointPixel(s.type, s.initDot)));
    o.AddComponent<BoxCollider>().size = s.size;
    auto& widget = o.AddComponent<widgets::widgetMain>();
    widget.type = s.type;
    widget.initDot = s.initDot;
    widget.waitTime = 1;
  }
  // Added last, when all the points and widgets stand under their parents with their types and
  // starting points set.
  auto& manager = board.AddComponent<widgets::CanvasManager>();
  manager.dotParent = dots;
  manager.widgetParent = desk;

  // The clock's face fades with its distance from the wearer's feet, the world origin,
  // where the fade's measure is the plain distance: opaque within 1000 units
  // (1 - d x 0.00045 > 0.55), beyond that at (1150 - d) / 300.
  GameObject& feet = e.CreateObject("Feet");
  // The clock on cell 4 is 360 units above and about 935 ahead of kHeadStart, so about 1002 away:
  // right beside the 1000-unit limit, where a small move changes the fade.
  GameObject& face = e.CreateObject("Face", &clock->transform());
  auto& fade = face.AddComponent<widgets::WidgetFade>();
  fade.m_StandardTrans = feet;
  fade.m_CanvasGroup = face.AddComponent<CanvasGroup>();
  fade.ratio = 0.00045f;
  fade.Length = 1150;
}

// ---------------------------------------------------------------- "Layout"

void BuildLayoutScene(Engine& e) {
  PlaceWearer(e);
  GameObject& canvas = e.CreateObject("LayoutCanvas");
  canvas.transform().SetPosition({0, 1.6f, 2.5f});
  canvas.transform().SetLocalScale(Vec3(0.001f));

  GameObject& flex = Panel(e, "FlexGrid", &canvas.transform(), {-450, 100, 0}, {600, 400});
  auto& grid = flex.AddComponent<widgets::FlexiableGridLayout>();
  grid.padding = {10, 10, 10, 10};
  grid.spacing = {8, 8};
  grid.childAlignment = TextAnchor::MiddleCenter;
  // The items all start at the panel's middle; placing them is left to the layout on the parent.
  for (int i = 1; i <= 3; ++i) Picture(Panel(e, "Item " + std::to_string(i), &flex.transform(), Vec3(0), {100, 100}));

  GameObject& ring = Panel(e, "Ring", &canvas.transform(), {450, 100, 0}, {300, 300});
  auto& radial = ring.AddComponent<widgets::RadialLayout>();
  radial.fDistance = 120;
  radial.MaxAngle = 180;
  for (int i = 1; i <= 2; ++i) Picture(Panel(e, "Dot " + std::to_string(i), &ring.transform(), Vec3(0), {30, 30}));

  Gradient blueToYellow;
  // The first list holds the colours and the second the alphas, both from 0 to 1 along the
  // gradient, so it is opaque throughout.
  blueToYellow.SetKeys({{Color::Blue(), 0}, {Color(1, 1, 0, 1), 1}}, {{1, 0}, {1, 1}});
  struct Banner {
    const char* name;
    float x;
    float angle;
    bool ignoreRatio;
    bool gradient;
  };
  // The banners are four times as wide as high, so a slanted angle can come out differently with
  // and without the ratio; the right angles are paired with ignoring it.
  const Banner banners[] = {{"Banner", -450, 0, true, false},
                            {"BannerSideways", 0, 90, true, true},
                            {"BannerSlanted", 450, 45, false, false}};
  for (const Banner& b : banners) {
    GameObject& o = Panel(e, b.name, &canvas.transform(), {b.x, -300, 0}, {400, 100});
    Picture(o);
    auto& effect = o.AddComponent<widgets::UIGradientAdvantance>();
    effect._angle = b.angle;
    effect._ignoreRatio = b.ignoreRatio;
    // The other banners keep the component's own gradient.
    if (b.gradient) effect._gradient = blueToYellow;
  }

  Panel(e, "Strip", &canvas.transform(), {1500, 400, 0}, {300, 80}).AddComponent<widgets::ScrollXLimit>();
  Panel(e, "Pinned", &canvas.transform(), {0, 0, 0}, {100, 100}).AddComponent<widgets::StartPos>();
  GameObject& backdrop = Panel(e, "Backdrop", &canvas.transform(), {0, 0, 50}, {100, 100});
  // Lying behind the other panels, it must not catch a pointer that misses them.
  Picture(backdrop, Color(0.1f, 0.1f, 0.1f, 1)).raycastTarget = false;
  backdrop.AddComponent<widgets::imagesizis>();
}

Vec2 BoardCellPixel(int cell) {
  // Cells count from the top left, three to a row, with y growing upwards: cell 4 is row 1, column
  // 1, at (960, 900).
  const int row = cell / 3, column = cell % 3;
  return {870 + 90 * static_cast<float>(column), 990 - 90 * static_cast<float>(row)};
}

}  // namespace arhome::sim
