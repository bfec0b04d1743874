/*
 * Runs tweens on UI components in steps of a quarter second and compares the values halfway and at
 * the end. The fixture puts all the components on one object, so tests can tell whether a tween
 * belongs to its component or to the object around it.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace arhome {
namespace {

struct UiTweenFixture : ::testing::Test {
  Engine engine;
  GameObject& obj = engine.CreateObject("Card");
  RectTransform& rect = obj.AddComponent<RectTransform>();
  Image& image = obj.AddComponent<Image>();
  CanvasGroup& group = obj.AddComponent<CanvasGroup>();
  TextMesh& title = obj.AddComponent<TextMesh>();
  TweenEngine& tw = engine.Service<TweenEngine>();

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.25);
  }
};

TEST_F(UiTweenFixture, EachPropertyReachesItsEndValue) {
  group.alpha = 0;
  image.fillAmount = 0;
  tween::Fade(group, 1, 1).SetEase(Ease::Linear);
  tween::Fill(image, 1, 1).SetEase(Ease::Linear);
  tween::Color(image, Color(0.349f, 1, 0.192f, 1), 1).SetEase(Ease::Linear);
  tween::Color(title, Color(0.5f, 0.5f, 0.5f, 1), 1).SetEase(Ease::Linear);
  tween::Size(rect, {1280, 720}, 1).SetEase(Ease::Linear);
  // Two steps make 0.5 s, half of each tween, where linear easing gives the mean of start and end.
  Steps(2);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(image.color.g, 1);
  // Blue goes from 1 to 0.192, so its midpoint is 0.596.
  EXPECT_FLOAT_EQ(image.color.b, 0.596f);
  // The size starts at 100 x 100: 100 + 1180 / 2 = 690 and 100 + 620 / 2 = 410.
  EXPECT_EQ(rect.rectSize(), Vec2(690, 410));
  Steps(2);
  EXPECT_EQ(group.alpha, 1);
  EXPECT_EQ(image.fillAmount, 1);
  EXPECT_EQ(image.color, Color(0.349f, 1, 0.192f, 1));
  EXPECT_EQ(title.color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(rect.rectSize(), Vec2(1280, 720));
}

TEST_F(UiTweenFixture, AlphaFadeKeepsTheColourAndStretchedSizeIsTheRect) {
  image.color = Color(0.2f, 0.4f, 0.6f, 1);
  tween::Fade(image, 0.9f, 0.5f);
  // A child stretched over half its parent's width: its size delta differs from its size.
  GameObject& child = engine.CreateObject("Morph", &obj.transform());
  auto& stretched = child.AddComponent<RectTransform>();
  rect.sizeDelta = {400, 700};
  stretched.anchorMin = {0, 0.5f};
  stretched.anchorMax = {0.5f, 0.5f};
  stretched.sizeDelta = {0, 100};
  tween::Size(stretched, {300, 200}, 0.5f);
  Steps(2);
  EXPECT_EQ(image.color, Color(0.2f, 0.4f, 0.6f, 0.9f));
  EXPECT_EQ(stretched.rectSize(), Vec2(300, 200));
  // The anchors span half of 400, which is 200, so a width of 300 needs a delta of only 100.
  // Vertically the anchors coincide and the delta is the whole height.
  EXPECT_EQ(stretched.sizeDelta, Vec2(100, 200));
}

TEST_F(UiTweenFixture, TheComponentIsTheTarget) {
  tween::Fade(group, 0, 1);
  tween::Fade(image, 0, 1);
  EXPECT_EQ(tw.Kill(&group), 1);
  // The transform shares the object but owns no tween, so nothing is killed.
  EXPECT_EQ(tw.Kill(&obj.transform()), 0);
  Steps(1);
  EXPECT_EQ(group.alpha, 1);  // stopped where it stood: before its first update
  EXPECT_LT(image.color.a, 1);

  // The image's fade is still running here; it must end together with its target.
  engine.Destroy(obj);
  Steps(1);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

}  // namespace
}  // namespace arhome
