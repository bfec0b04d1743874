/*
 * Lays out rows of rectangles and rebuilds a tinted image, then compares the resulting positions,
 * vertex colours and call counts with figures worked out by hand. The groups of a test share one
 * journal, into which each pass step writes "name:step", so a single comparison covers both the
 * order and the number of calls. Tests build their objects, run engine.Step and read the results
 * afterwards, because the passes and rebuilds they look at happen inside a step.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace arhome {
namespace {

// Records the pass steps and lays the gathered children out in a row of
// 50 × 30 cells, 10 apart, 5 from the top.
class RowLayout : public LayoutGroup {
 public:
  // Null until MakeGroup sets it; with null, Note records nothing and the layout still works.
  std::vector<std::string>* journal = nullptr;
  void CalculateLayoutInputHorizontal() override {
    // The one step that still runs its base version, ahead of the set steps, which walk
    // rectChildren().
    LayoutGroup::CalculateLayoutInputHorizontal();
    Note("inH");
  }
  void CalculateLayoutInputVertical() override { Note("inV"); }
  void SetLayoutHorizontal() override {
    Note("setH");
    // With a left padding of 10 the cells start at 10, 70 and 130: 50 of width and a gap of 10
    // each time.
    float x = static_cast<float>(padding.left);
    for (auto& c : rectChildren()) {
      SetChildAlongAxis(*c, 0, x, 50);
      x += 60;
    }
  }
  void SetLayoutVertical() override {
    Note("setV");
    // Axis 1 is the vertical one. All children get the same offset and height, so only x tells
    // them apart.
    for (auto& c : rectChildren()) SetChildAlongAxis(*c, 1, 5, 30);
  }
  std::size_t drivenRecords() const { return m_Tracker.entries().size(); }

 private:
  void Note(const char* step) {
    if (journal) journal->push_back(name() + ":" + step);
  }
};

struct LayoutFixture : ::testing::Test {
  Engine engine;
  std::vector<std::string> journal;

  RowLayout& MakeGroup(const char* name, Transform* parent, Vec2 size) {
    GameObject& o = engine.CreateObject(name, parent);
    o.AddComponent<RectTransform>().sizeDelta = size;
    auto& g = o.AddComponent<RowLayout>();
    g.journal = &journal;
    return g;
  }
  RectTransform& MakeChild(const char* name, Transform& parent) {
    GameObject& o = engine.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // Off centre in x, so a mix-up of pivot, left edge and centre shows: in a 50 wide cell the
    // pivot lies 12.5 from the left edge, not 25.
    rt.pivot = {0.25f, 0.5f};
    return rt;
  }
};

TEST_F(LayoutFixture, TheRecordOfDrivenChildrenHoldsOnlyTheLastPass) {
  RowLayout& row = MakeGroup("Row", nullptr, {300, 200});
  MakeChild("A", row.transform());
  MakeChild("B", row.transform());
  // Records that piled up over three passes would come to 12 instead of 4.
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 64);
  EXPECT_EQ(row.drivenRecords(), 4u);  // two children, one record per axis
  // Switching the group off drops its records at once; no step is run before the check.
  row.SetEnabled(false);
  EXPECT_EQ(row.drivenRecords(), 0u);
}

TEST_F(LayoutFixture, PassRunsInputsThenLayoutPerAxisOncePerFrame) {
  RowLayout& outer = MakeGroup("Outer", nullptr, {300, 200});
  MakeGroup("Inner", &outer.transform(), {100, 100});
  engine.Step(1.0 / 64);
  // Inputs run child before parent and layout runs parent before child, with the whole horizontal
  // axis finished before the vertical one starts.
  EXPECT_EQ(journal, (std::vector<std::string>{"Inner:inH", "Outer:inH", "Outer:setH", "Inner:setH", "Inner:inV",
                                               "Outer:inV", "Outer:setV", "Inner:setV"}));
  journal.clear();
  outer.SetEnabled(false);
  engine.Step(1.0 / 64);
  // Switching Outer off leads to a fresh pass in which Inner runs its four steps alone.
  EXPECT_EQ(journal, (std::vector<std::string>{"Inner:inH", "Inner:setH", "Inner:inV", "Inner:setV"}));
}

TEST_F(LayoutFixture, ChildrenArePlacedFromTheTopLeftCorner) {
  RowLayout& row = MakeGroup("Row", nullptr, {300, 200});
  row.padding.left = 10;
  RectTransform& a = MakeChild("A", row.transform());
  RectTransform& hidden = MakeChild("Hidden", row.transform());
  // The hidden and the ignored child both sit between A and B, so B landing in the second cell
  // shows that neither leaves a gap.
  hidden.gameObject().SetActive(false);
  RectTransform& ignored = MakeChild("Ignored", row.transform());
  ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  RectTransform& b = MakeChild("B", row.transform());
  engine.Step(1.0 / 64);

  ASSERT_EQ(row.rectChildren().size(), 2u);
  // The group's rectangle spans x -150..150 and y -100..100 around its pivot; a
  // child's left edge sits `pos` right of -150, its top edge `pos` below 100.
  EXPECT_EQ(a.sizeDelta, Vec2(50, 30));
  EXPECT_EQ(a.anchorMin, Vec2(0, 1));
  EXPECT_EQ(a.anchorMax, Vec2(0, 1));
  // Works out to (-127.5, 80).
  EXPECT_EQ(a.anchoredPosition(), Vec2(-150 + 10 + 50 * 0.25f, 100 - 5 - 30 * 0.5f));
  // 70 is the padding of 10 plus one cell and its gap, which puts the pivot at x -67.5.
  EXPECT_EQ(b.anchoredPosition(), Vec2(-150 + 70 + 50 * 0.25f, 80));
  // The local left edge is -12.5 from the pivot, so -67.5 - 12.5 = -80, the same as -150 + 70.
  EXPECT_EQ(b.rect().xMin() + b.anchoredPosition().x, -80.0f);
  EXPECT_EQ(hidden.sizeDelta, Vec2(100, 100));
  EXPECT_EQ(ignored.anchoredPosition(), Vec2(0, 0));
}

// Halves the red of the first vertex and counts its calls.
class HalfRedFirst : public BaseMeshEffect {
 public:
  int calls = 0;
  void ModifyMesh(VertexHelper& vh) override {
    // Counted ahead of the IsActive check, so calls made while the effect is disabled count too.
    ++calls;
    if (!IsActive()) return;
    UIVertex v;
    vh.PopulateUIVertex(v, 0);
    // Integer division rounds down: 255 becomes 127 and 128 becomes 64.
    v.color.r = static_cast<unsigned char>(v.color.r / 2);
    vh.SetUIVertex(v, 0);
  }
};

TEST(MeshEffectTest, RewritesTheVertexStreamWhenTheGraphicRebuilds) {
  Engine engine;
  GameObject& obj = engine.CreateObject("Tinted");
  auto& rt = obj.AddComponent<RectTransform>();
  rt.sizeDelta = {200, 100};
  // A pivot in the lower-left corner puts vertex 0 at the origin and vertex 2 at the full size.
  rt.pivot = {0, 0};
  auto& image = obj.AddComponent<Image>();
  auto& effect = obj.AddComponent<HalfRedFirst>();
  engine.Step(1.0 / 64);

  const auto& verts = image.mesh().vertices();
  ASSERT_EQ(verts.size(), 4u);
  EXPECT_EQ(verts[0].position, Vec3(0, 0, 0));
  EXPECT_EQ(verts[2].position, Vec3(200, 100, 0));
  EXPECT_EQ(verts[0].color, (Color32{127, 255, 255, 255}));
  EXPECT_EQ(verts[1].color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(effect.calls, 1);

  engine.Step(1.0 / 64);
  EXPECT_EQ(effect.calls, 1);  // nothing changed: no rebuild

  // Half red is stored as the byte 128, which the effect then halves to 64.
  image.color = Color(0.5f, 1, 1, 1);
  engine.Step(1.0 / 64);
  EXPECT_EQ(effect.calls, 2);
  EXPECT_EQ(image.mesh().vertices()[0].color, (Color32{64, 255, 255, 255}));

  effect.SetEnabled(false);  // marks the graphic dirty; the effect then leaves the stream alone
  engine.Step(1.0 / 64);
  EXPECT_EQ(effect.calls, 3);
  EXPECT_EQ(image.mesh().vertices()[0].color, (Color32{128, 255, 255, 255}));

  // A rebuild can also be asked for directly, with no property changed.
  image.SetVerticesDirty();
  engine.Step(1.0 / 64);
  EXPECT_EQ(effect.calls, 4);
}

}  // namespace
}  // namespace arhome
