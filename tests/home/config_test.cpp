/*
 * Checks how the home scene's loader treats its JSON configuration file: written with defaults
 * when absent, read back untouched when valid, completed key by key when partial, and set aside
 * for the defaults when broken. The tests put the file in place before LoadHome, then compare the
 * loader's record, the log and the text on disk. That order matters, because a loader that already
 * exists does not notice a later edit. Requests recorded by the emulated bridge show which light
 * ids really reached the senders.
 */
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
  // The ids descend and the numbers differ from the defaults, so a loader that sorted the list or
  // fell back to 35000 and 178 would fail here.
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
  WriteConfig(ConfigText("127.0.0.1:8080", "abc", "[7]", 1, 2));
  LoadHome();
  // With the old file gone, the text compared below can only come from SaveConfig and the record
  // in memory.
  std::filesystem::remove(ConfigPath());
  home.loader->SaveConfig();
  EXPECT_EQ(ReadFile(), ConfigText("127.0.0.1:8080", "abc", "[7]", 1, 2));
}

TEST_F(ConfigFile, AnEmptyLightListSendsNothingByAnySender) {
  WriteBridgeConfig("[]");
  LoadHome();
  // These frames cover the start-up send, and the click below covers set colour; both walk the
  // list, so no ids means no requests.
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
  // The counts run on through the test: one start-up send, one click, one send after the reload.
  // The click still goes to light 2 because the loader keeps the record it read when it was
  // created.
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
  // One warning names the absent keys in the order in which the defaults are written, without
  // lightids and hueip, which the file has.
  EXPECT_EQ(log().Texts(LogLevel::Warning),
            (std::vector<std::string>{"Configuration housepos.json lacks offset, startlightstrenth, brightless, "
                                      "isstartthirdeye, huekey; using the defaults for them"}));
  EXPECT_EQ(ReadFile(), R"({"lightids":[9],"hueip":"10.0.0.2"})");
}

// One row of the broken-file table; problem is the middle of the expected error line, between the
// file name and the note about the default configuration.
struct BrokenCase {
  const char* name;
  const char* content;  // nullptr: a folder stands where the file should be
  const char* problem;
};

class BrokenConfig : public ConfigFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenConfig, IsLeftAloneLoggedOnceWithoutItsContentAndReplacedByTheDefaultsInMemory) {
  const BrokenCase& c = GetParam();
  if (c.content)
    WriteConfig(c.content);
  else
    std::filesystem::create_directory(ConfigPath());
  LoadHome();
  auto errors = log().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::string("Configuration housepos.json ") + c.problem + "; using the default configuration");
  if (c.content) {
    // Every row with content holds the word secret somewhere, so finding it in the message would
    // mean that file text was copied into the log.
    EXPECT_EQ(errors[0].find("secret"), std::string::npos) << "the file's content leaked: " << errors[0];
    EXPECT_EQ(ReadFile(), c.content);
  } else {
    EXPECT_TRUE(std::filesystem::is_directory(ConfigPath()));
  }
  EXPECT_EQ(home.loader->CurrentConfigRef(), Houseoffsetconfig::DefaultConfig());
}

// Outside the size and nesting bounds (64 KiB, 64 levels).
const std::string kTooDeep = R"({"huekey":"secret","x":)" + std::string(30000, '[') + std::string(30000, ']') + "}";
// The filler alone is 65536 characters, so the keys and quotes around it push the text past the
// limit.
const std::string kTooLarge = R"({"huekey":"secret","x":")" + std::string(64 * 1024, 'a') + "\"}";

// The rows keep bare pointers, so the two generated texts must be objects that outlive the tests;
// temporaries would dangle. A wrong type also includes numbers out of range: 99999999999 is above
// the 32-bit maximum 2147483647, and 1e39 is above the largest float, about 3.4e38. One bad value
// discards the valid keys beside it too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenConfig,
    ::testing::Values(
        BrokenCase{"folder", nullptr, "cannot be read (is a directory)"},
        BrokenCase{"not_json", R"({"huekey":"secret", oops)", "is not valid JSON"},
        BrokenCase{"array", R"(["secret"])", "has a value of the wrong type for (the top level is not an object)"},
        BrokenCase{"ids_text", R"({"lightids":"2,4","huekey":"secret"})", "has a value of the wrong type for lightids"},
        BrokenCase{"id_float", R"({"lightids":[2.5],"huekey":"secret"})", "has a value of the wrong type for lightids"},
        BrokenCase{"key_number", R"({"huekey":42,"hueip":"secret"})", "has a value of the wrong type for huekey"},
        BrokenCase{"too_big", R"({"startlightstrenth":99999999999,"huekey":"secret"})",
                   "has a value of the wrong type for startlightstrenth"},
        BrokenCase{"offset_text", R"({"offset":{"x":"1"},"huekey":"secret"})",
                   "has a value of the wrong type for offset"},
        BrokenCase{"offset_beyond_float", R"({"offset":{"x":1e39,"y":0,"z":0},"huekey":"secret"})",
                   "has a value of the wrong type for offset"},
        BrokenCase{"nested_30000_deep", kTooDeep.c_str(), "nests deeper than 64 levels"},
        BrokenCase{"larger_than_64_KiB", kTooLarge.c_str(), "cannot be read (is larger than 65536 bytes)"}),
    RowName());

TEST_F(ConfigFile, AFileAtTheSizeAndNestingBoundsIsRead) {
  // The outer object is one level and the arrays add 63, which makes exactly 64.
  std::string text = R"({"lightids":[7],"extra":)" + std::string(63, '[') + std::string(63, ']') + "}";
  // Inserting at size() - 1 puts the spaces before the closing brace, and their number is whatever
  // is left up to 65536, so the file ends exactly on the bound.
  text.insert(text.size() - 1, std::string(64 * 1024 - text.size(), ' '));  // white space up to 64 KiB
  ASSERT_EQ(text.size(), 64u * 1024);
  WriteConfig(text);
  LoadHome();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Texts(LogLevel::Error).empty()) << log().Texts(LogLevel::Error).front();
  EXPECT_EQ(home.loader->CurrentConfig().lightids, (std::vector<int>{7}));
}

}  // namespace
}  // namespace arhome
