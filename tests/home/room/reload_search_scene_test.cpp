/*
 * Holds APP down, releases it and checks that the active scene is loaded again, once for the
 * release. The scene is registered as a build function, so a reload runs it anew and leaves a
 * fresh object under the same name.
 */
#include "home/room/reload_search_scene.h"

#include <gtest/gtest.h>

#include "tests/support/xr_fixture.h"

namespace arhome {
namespace {

using xr::ControllerButton;

class ReloadSearch : public XrFixture {
 protected:
  ReloadSearch() {
    // Registered first so that "Search" gets build index 1; a reload of index 0 would bring up
    // "Other" and fail the checks on the name.
    engine.RegisterScene("Other", [](Engine& e) { e.CreateObject("Nothing"); });
    engine.RegisterScene("Search", [](Engine& e) {
      xr::Driver(e).BuildRig();
      e.CreateObject("Reload").AddComponent<home::ReloadSearchScene>();
    });
    engine.LoadScene("Search");
    Step();
  }
};

TEST_F(ReloadSearch, TheReleaseOfAppLoadsTheActiveSceneAgainByItsBuildIndex) {
  Ref<GameObject> before(engine.Find("Reload"));
  Press(ControllerButton::APP);
  Step(10);
  EXPECT_TRUE(before) << "pressing and holding do nothing";
  EXPECT_EQ(log().Count("APPAPP"), 0u);

  Release(ControllerButton::APP);
  Step();
  EXPECT_EQ(log().Count("APPAPP"), 1u);
  EXPECT_EQ(log().Texts(LogLevel::Info).back(), "APPAPP");
  EXPECT_FALSE(before) << "the scene was replaced at the end of the frame";
  ASSERT_NE(engine.Find("Reload"), nullptr);
  EXPECT_EQ(engine.ActiveScene().name, "Search");
  EXPECT_EQ(engine.ActiveScene().buildIndex, 1);
  Step(5);
  EXPECT_EQ(log().Count("APPAPP"), 1u) << "the new scene's component starts afresh and waits for a release";
}

}  // namespace
}  // namespace arhome
