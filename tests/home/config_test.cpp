#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/home/home_fixture.h"
#include "tests/support/row_name.h"

namespace arhome {
namespace {

using home::Houseoffsetconfig;

class ConfigFile : public HomeFixture {
 protected:
  std::string ReadFile() { return ReadWholeFile(ConfigPath()).text; }
};

TEST_F(ConfigFile, FirstRunWritesTheDefaultsAsOneCompactLineAndUsesTheSharedRecord) {
  LoadHome();
  EXPECT_EQ(ReadFile(),
            R"({"offset":{"x":1.3,"y":0.0,"z":0.0},"lightids":[2,4],"startlightstrenth":35000,"brightless":178,)"
            R"("isstartthirdeye":false,"hueip":"","huekey":""})");
  EXPECT_EQ(home.loader->CurrentConfigRef(), Houseoffsetconfig::DefaultConfig());
  EXPECT_EQ(log().Texts().front(), dataDir);  // the folder, not the file
  struct stat st {};
  ASSERT_EQ(::stat(ConfigPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // it will hold the bridge key

  // The controller starts with those values; with no bridge address it sends nothing.
  Step();
  EXPECT_EQ(controller().startlightstrenth, 35000);
  EXPECT_EQ(controller().startbrightless, 178);
  EXPECT_EQ(controller().lightids, (std::vector<int>{2, 4}));
  EXPECT_EQ(bridge().RequestCount(), 0u);
}

TEST_F(ConfigFile, AFileIsReadBackExactlyAndNeverRewrittenByALoad) {
  const std::string text = ConfigText(bridge().address(), "testkey", "[4,2]", 12345, 99);
  WriteConfig(text);
  LoadHome();
  const Houseoffsetconfig& c = home.loader->CurrentConfig();
  EXPECT_EQ(c.lightids, (std::vector<int>{4, 2}));
  EXPECT_EQ(c.startlightstrenth, 12345);
  EXPECT_EQ(c.brightless, 99);
  EXPECT_EQ(c.offset, Vec3(1.3f, 0, 0));
  EXPECT_EQ(c.hueip, bridge().address());
  ASSERT_TRUE(WaitFinished(2));
  EXPECT_EQ(SentIds(), (std::vector<int>{4, 2}));  // every send walks the list in order
  EXPECT_EQ(ReadFile(), text);
}

TEST_F(ConfigFile, SaveWritesTheCurrentRecordInTheSameFormat) {
  WriteConfig(ConfigText("bridge.local:8080", "abc", "[7]", 1, 2));
  LoadHome();
  std::filesystem::remove(ConfigPath());
  home.loader->SaveConfig();
  EXPECT_EQ(ReadFile(), ConfigText("bridge.local:8080", "abc", "[7]", 1, 2));
}

TEST_F(ConfigFile, AnEmptyLightListSendsNothingByAnySender) {
  WriteBridgeConfig("[]");
  LoadHome();
  Step(3);
  home.setcolor->Click();
  Step(3);
  EXPECT_EQ(bridge().RequestCount(), 0u);
  EXPECT_EQ(Finished(), 0u);
}

TEST_F(ConfigFile, EditingTheFileChangesNothingUntilTheLoaderIsCreatedAgain) {
  WriteBridgeConfig("[2]");
  LoadHome();
  ASSERT_TRUE(WaitFinished(1));
  WriteBridgeConfig("[4]");
  home.setcolor->Click();
  ASSERT_TRUE(WaitFinished(2));
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 2}));
  engine.LoadScene("Home");  // outside a frame: at once
  ASSERT_TRUE(WaitFinished(3));
  EXPECT_EQ(SentIds(), (std::vector<int>{2, 2, 4}));
}

TEST_F(ConfigFile, MissingKeysTakeTheirDefaultsOneByOne) {
  WriteConfig(R"({"lightids":[9],"hueip":"10.0.0.2"})");
  LoadHome();
  const Houseoffsetconfig& c = home.loader->CurrentConfig();
  EXPECT_EQ(c.lightids, (std::vector<int>{9}));
  EXPECT_EQ(c.hueip, "10.0.0.2");
  EXPECT_EQ(c.startlightstrenth, 35000);
  EXPECT_EQ(c.brightless, 178);
  EXPECT_EQ(c.huekey, "");
  EXPECT_EQ(c.offset, Vec3(1.3f, 0, 0));
  EXPECT_EQ(log().Texts(LogLevel::Warning),
            (std::vector<std::string>{"Configuration housepos.json lacks offset, startlightstrenth, brightless, "
                                      "isstartthirdeye, huekey; using the defaults for them"}));
  EXPECT_EQ(ReadFile(), R"({"lightids":[9],"hueip":"10.0.0.2"})");
}

struct BrokenCase {
  const char* name;
  const char* content;  // nullptr: a folder stands where the file should be
  const char* problem;
};

class BrokenConfig : public ConfigFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenConfig, IsLeftAloneLoggedOnceWithoutItsContentAndReplacedByTheDefaultsInMemory) {
  const BrokenCase& c = GetParam();
  if (c.content) WriteConfig(c.content);
  else std::filesystem::create_directory(ConfigPath());
  LoadHome();
  auto errors = log().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("using the default configuration"), std::string::npos);
  if (c.content) {
    EXPECT_EQ(errors[0].find("secret"), std::string::npos) << "the file's content leaked: " << errors[0];
    EXPECT_EQ(ReadFile(), c.content);
  } else {
    EXPECT_TRUE(std::filesystem::is_directory(ConfigPath()));
  }
  EXPECT_EQ(home.loader->CurrentConfigRef(), Houseoffsetconfig::DefaultConfig());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenConfig,
    ::testing::Values(BrokenCase{"folder", nullptr, "cannot be read"},
                      BrokenCase{"not_json", R"({"huekey":"secret", oops)", "is not valid JSON"},
                      BrokenCase{"array", R"(["secret"])", "the top level is not an object"},
                      BrokenCase{"ids_text", R"({"lightids":"2,4","huekey":"secret"})", "wrong type for lightids"},
                      BrokenCase{"id_float", R"({"lightids":[2.5],"huekey":"secret"})", "wrong type for lightids"},
                      BrokenCase{"key_number", R"({"huekey":42,"hueip":"secret"})", "wrong type for huekey"},
                      BrokenCase{"too_big", R"({"startlightstrenth":99999999999,"huekey":"secret"})",
                                 "wrong type for startlightstrenth"},
                      BrokenCase{"offset_text", R"({"offset":{"x":"1"},"huekey":"secret"})", "wrong type for offset"}),
    RowName());

}  // namespace
}  // namespace arhome
