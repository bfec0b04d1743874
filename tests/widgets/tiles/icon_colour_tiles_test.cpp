/*
 * Pins how an icon's pixels colour the tile behind it, how a tile steps through its icons, and how
 * a wall of 94 tiles is made from the template "image1". Icons are painted from runs of plain
 * colours, so the share of each colour, and with it the expected background, can be worked out by
 * hand. A tile keeps textures and sprites in two parallel lists under one index, and the fault
 * tests make those lists disagree. Log lines are compared whole and in order, so the tests clear
 * the log just before the step they check.
 */
#include "widgets/tiles/icon_colour_tiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/media.h"
#include "platform/ui/ui.h"
#include "tests/widgets/widget_fixture.h"

namespace arhome::widgets {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kOrange{1, 0.5f, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kMidGrey{0.5f, 0.5f, 0.5f, 1};

// A 10 x 10 icon filled from (colour, pixels) runs, bottom row first.
std::shared_ptr<Texture2D> Icon(const std::vector<std::pair<Color, int>>& runs) {
  auto tex = std::make_shared<Texture2D>(10, 10);
  // Carries on from one run to the next. `at` is bounds-checked, so runs adding up to more than
  // the 100 pixels fail loudly; the icons here add up to exactly 100.
  std::size_t i = 0;
  for (auto [color, n] : runs)
    for (int k = 0; k < n; ++k) tex->pixels.at(i++) = color;
  return tex;
}

// Red, green and blue get a tolerance because tinted backgrounds come out of hue arithmetic that
// rounds; alpha must match exactly.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_EQ(actual.a, expected.a);
}

class IconColourTiles : public EngineFixture {
 protected:
  // A tile as the template "image1" holds it: the analyser on the root, the
  // background and the icon below.
  ColorAnalyzer& Tile(GameObject& root, std::vector<std::shared_ptr<Texture2D>> icons) {
    auto& analyzer = root.AddComponent<ColorAnalyzer>();
    analyzer.showimage = Ref<Image>(engine.CreateObject("Background", &root.transform()).AddComponent<Image>());
    analyzer.thisicon = Ref<Image>(engine.CreateObject("Icon", &root.transform()).AddComponent<Image>());
    // Matches none of the backgrounds the tests expect, so a tile that was never painted cannot
    // pass for a painted one.
    analyzer.showimage->color = Color(0.1f, 0.2f, 0.3f, 1);
    for (auto& tex : icons) {
      analyzer.iconssptrits.push_back(std::make_shared<Sprite>(tex, tex->name()));
      // The move comes last because the sprite above still needs the texture and its name. `icons`
      // was taken by value, so the caller's list keeps its textures.
      analyzer.iconstext.push_back(std::move(tex));
    }
    return analyzer;
  }
};

// ---- Background colour of one tile ----

struct BackgroundCase {
  const char* name;
  std::vector<std::pair<Color, int>> pixels;
  Color background;
  bool whiteByTest;  // the white test decided, so "1colors" is logged
};

class TileBackground : public IconColourTiles, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(TileBackground, FollowsTheDominantHueSectorOrIsWhite) {
  const BackgroundCase& c = GetParam();
  ColorAnalyzer& tile = Tile(engine.CreateObject("Tile"), {Icon(c.pixels)});
  log().Clear();
  tile.Findenabelcolorsinadd(0);
  ExpectColor(tile.showimage->color, c.background);
  std::vector<std::string> lines{"1iconstext.Count", "0index"};
  // White has two causes, and this line tells them apart: the white test logs it, while an icon
  // with no colourful pixel, such as MidGrey, turns white without it.
  if (c.whiteByTest) lines.push_back("1colors");
  EXPECT_EQ(log().Texts(), lines);
  EXPECT_EQ(tile.thisicon->sprite, tile.iconssptrits[0]);
  EXPECT_EQ(tile.currenttextindex, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, TileBackground,
    ::testing::Values(
        BackgroundCase{"AllWhite", {{Color::White(), 100}}, Color::White(), true},
        BackgroundCase{"Black85Red15", {{kBlack, 85}, {kRed, 15}}, Color::White(), true},
        // The red sector's mean is pure red: hue 0 at saturation 0.7, value 0.8.
        BackgroundCase{"Black70Red30", {{kBlack, 70}, {kRed, 30}}, Color(0.8f, 0.24f, 0.24f, 1), false},
        // Sectors 0 (orange, 30 degrees) and 4 (blue) tie: the first wins.
        BackgroundCase{"OrangeBlueTie", {{kBlue, 50}, {kOrange, 50}}, Color(0.8f, 0.52f, 0.24f, 1), false},
        // Neither dark nor bright enough for the white test, and nothing colourful.
        BackgroundCase{"MidGrey", {{kMidGrey, 100}}, Color::White(), false},
        // Exactly 80 % plain is not more than 80 %: the hue of the rest decides.
        BackgroundCase{"Black80Blue20", {{kBlack, 80}, {kBlue, 20}}, Color(0.24f, 0.24f, 0.8f, 1), false}),
    RowName());

// All three reds share a hue, so counting the dim and pale ones would give red 80 pixels against
// green's 11. With them left out red has 10 and green wins by one.
TEST_F(IconColourTiles, SectorListHoldsOnlyColourfulPixelsOfTheLargestSector) {
  const Color dimRed(0.25f, 0, 0, 1);     // value 0.25: too dark to count
  const Color paleRed(1, 0.9f, 0.9f, 1);  // saturation 0.1: too pale to count
  const Color green(0, 1, 0, 1);
  ColorAnalyzer& tile =
      Tile(engine.CreateObject("Tile"), {Icon({{dimRed, 40}, {paleRed, 30}, {kRed, 10}, {green, 11}, {kBlack, 9}})});
  auto sector = tile.FindSimilarColors(0);
  // Stops the test here on an empty result, which must not be dereferenced below.
  ASSERT_TRUE(sector.has_value());
  EXPECT_EQ(*sector, std::vector<Color>(11, green));

  ColorAnalyzer& grey = Tile(engine.CreateObject("Grey"), {Icon({{kMidGrey, 100}})});
  EXPECT_FALSE(grey.FindSimilarColors(0).has_value());
}

// ---- Next icon ----

TEST_F(IconColourTiles, NextIconStartsAfterTheAnalysisAndWrapsAfterTheLastWithoutRecolouring) {
  ColorAnalyzer& tile =
      Tile(engine.CreateObject("Tile"), {Icon({{kRed, 100}}), Icon({{kOrange, 100}}), Icon({{kBlue, 100}})});
  // The analysis leaves currenttextindex at 0 whichever icon it was given, which is why the first
  // step below goes to icon 1 and not from 2 round to 0.
  tile.Findenabelcolorsinadd(2);  // made with the last icon
  const Color background = tile.showimage->color;
  log().Clear();

  const int expected[] = {1, 2, 0, 1};
  for (int icon : expected) {
    tile.Findenabelcolorsadd();
    EXPECT_EQ(tile.currenttextindex, icon);
    EXPECT_EQ(tile.thisicon->sprite, tile.iconssptrits[static_cast<std::size_t>(icon)]);
    EXPECT_EQ(tile.showimage->color, background);
  }
  // Each of the four steps logs the same pair, the one that wraps to icon 0 included.
  EXPECT_EQ(log().Texts(),
            (std::vector<std::string>{"1max", "0count", "1max", "0count", "1max", "0count", "1max", "0count"}));
}

// ---- The wall ----

class IconWall : public IconColourTiles {
 protected:
  // The template "image1" with `icons` icons: even ones white, odd ones red on black.
  GameObject& Template(int icons, int sprites) {
    GameObject& tmpl = engine.CreateTemplate("image1");
    std::vector<std::shared_ptr<Texture2D>> textures;
    textures.reserve(static_cast<std::size_t>(icons));
    for (int i = 0; i < icons; ++i)
      textures.push_back(i % 2 == 0 ? Icon({{Color::White(), 100}}) : Icon({{kBlack, 60}, {kRed, 40}}));
    ColorAnalyzer& analyzer = Tile(tmpl, textures);
    // Makes the sprite list differ in length from the textures: 94 textures with 93 sprites lose
    // the last sprite, 40 with 94 get 54 more copies of the first. `front` needs at least one
    // icon.
    analyzer.iconssptrits.resize(static_cast<std::size_t>(sprites), analyzer.iconssptrits.front());
    engine.resources().AddTemplate("image1", tmpl);
    return tmpl;
  }
  std::vector<ColorAnalyzer*> Tiles(GameObject& wall) {
    std::vector<ColorAnalyzer*> out;
    for (Transform* t : wall.transform().children()) out.push_back(t->gameObject().GetComponent<ColorAnalyzer>());
    return out;
  }
};

TEST_F(IconWall, MakesNinetyFourTilesInIndexOrderEachTintedByItsIcon) {
  Template(94, 94);
  GameObject& wall = engine.CreateObject("Wall");
  auto& spawner = wall.AddComponent<Addicons>();
  // The tiles are made during the step, not while the component is added, so clearing here loses
  // none of their lines.
  log().Clear();
  Step();

  const auto tiles = Tiles(wall);
  // An assertion, since the loop below indexes all 94 entries.
  ASSERT_EQ(tiles.size(), 94u);
  EXPECT_EQ(spawner.temp, Ref<GameObject>(wall.transform().GetChild(93)->gameObject()));
  std::vector<std::string> lines;
  for (int i = 0; i < 94; ++i) {
    SCOPED_TRACE(i);
    const ColorAnalyzer& tile = *tiles[static_cast<std::size_t>(i)];
    EXPECT_EQ(tile.gameObject().name(), "image1(Clone)");
    EXPECT_EQ(tile.currenttextindex, 0);
    // Each copy's images are its own, not the template's.
    EXPECT_TRUE(tile.showimage->transform().IsChildOf(tile.transform()));
    EXPECT_EQ(tile.thisicon->sprite, tile.iconssptrits[static_cast<std::size_t>(i)]);
    // Odd icons are 60 % black, short of the more than 80 % that would make them white, so their
    // red decides.
    ExpectColor(tile.showimage->color, i % 2 == 0 ? Color::White() : Color(0.8f, 0.24f, 0.24f, 1));
    lines.insert(lines.end(), {"94iconstext.Count", std::to_string(i) + "index"});
    if (i % 2 == 0) lines.push_back("1colors");
  }
  EXPECT_EQ(log().Texts(), lines);
}

struct WallFault {
  const char* name;
  int icons, sprites;  // -1: no template at all
  // The smaller of the two list lengths, as a tile needs both a texture and a sprite; 0 without a
  // template.
  std::size_t tiles;
  const char* error;
};

class BrokenWall : public IconWall, public ::testing::WithParamInterface<WallFault> {};

TEST_P(BrokenWall, LogsOneErrorAndBuildsTheTilesItCan) {
  const WallFault& c = GetParam();
  // Skipped for -1, which as a size would be far more than `reserve` can grant.
  if (c.icons >= 0) Template(c.icons, c.sprites);
  GameObject& wall = engine.CreateObject("Wall");
  wall.AddComponent<Addicons>();
  log().Clear();
  // The second frame shows that the fault is logged once and not again every frame.
  Step(2);
  EXPECT_EQ(Tiles(wall).size(), c.tiles);
  EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{c.error});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenWall,
    ::testing::Values(
        WallFault{"NoTemplate", -1, -1, 0,
                  "Addicons: no template \"image1\" with a ColorAnalyzer among the resources; no tiles are made"},
        WallFault{"FewerTextures", 40, 94, 40,
                  "Addicons: the template \"image1\" has icons for 40 of 94 tiles; making those"},
        WallFault{"FewerSprites", 94, 93, 93,
                  "Addicons: the template \"image1\" has icons for 93 of 94 tiles; making those"}),
    RowName());

TEST_F(IconColourTiles, AnIconMissingFromTheListsIsOneErrorAndNoChange) {
  ColorAnalyzer& tile = Tile(engine.CreateObject("Tile"), {Icon({{kRed, 100}})});
  const Color before = tile.showimage->color;
  log().Clear();
  // The lists hold one entry, so 0 is the only valid index; 5 has to be turned down before the
  // background is painted.
  tile.Findenabelcolorsinadd(5);
  EXPECT_EQ(tile.showimage->color, before);
  EXPECT_EQ(log().Texts(LogLevel::Error),
            std::vector<std::string>{"ColorAnalyzer.Findenabelcolorsinadd: no icon 5 among 1 textures and 1 sprites"});
}

}  // namespace
}  // namespace arhome::widgets
