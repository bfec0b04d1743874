/*
 * These tests check file reading and atomic writing against real files in a data folder, then JSON
 * dumping and parsing. Reads are judged by a status plus an error text, and the statuses keep an
 * absent file apart from one that is there but cannot be read. Writes are judged by three things
 * afterwards: the bytes at the target, its permission bits, and the list of names in the folder,
 * which would show a leftover temporary. Failures are provoked through the operating system
 * itself: a link loop, a named pipe, a size limit and a directory in the way.
 */
#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/json.h"
#include "tests/support/engine_fixture.h"

namespace arhome {
namespace {

namespace fs = std::filesystem;

class Files : public EngineFixture {
 protected:
  std::string At(std::string_view name) const { return PathJoin(dataDir, name); }
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before the code under test opens it.
  void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // Only the named entries are in the data folder (no temporary file left behind).
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    // Bare names are kept, so the expected lists need not contain the folder's path.
    for (auto& e : fs::directory_iterator(dataDir)) out.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST(PathJoinTest, PutsOneSeparatorBetweenTheParts) {
  EXPECT_EQ(PathJoin("data", "housepos.json"), "data/housepos.json");
  EXPECT_EQ(PathJoin("data/", "housepos.json"), "data/housepos.json");
  // An empty folder adds no separator; a leading slash here would turn a relative name into one at
  // the root.
  EXPECT_EQ(PathJoin("", "housepos.json"), "housepos.json");
  // An absolute second part wins outright and the folder is dropped.
  EXPECT_EQ(PathJoin("data", "/abs/file"), "/abs/file");
}

TEST_F(Files, FixtureSetsTheDataFolder) {
  EXPECT_EQ(engine.Service<AppData>().persistentDataPath, dataDir);
  EXPECT_TRUE(fs::is_directory(dataDir));
}

TEST_F(Files, MissingFileIsMissing) {
  ReadResult r = ReadWholeFile(At("housepos.json"));
  EXPECT_EQ(r.status, ReadStatus::Missing);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(FileExists(At("housepos.json")));
}

TEST_F(Files, ReadsTheWholeFileByteForByte) {
  // The explicit length 10 keeps the bytes after the embedded zero: 8 for the JSON and its
  // newline, then the zero and 0xff. With the 40000 letters the file has 40010 bytes, so a reader
  // that stopped at a zero or after one small buffer would fail.
  std::string bytes = std::string("{\"a\":1}\n\0\xff", 10) + std::string(40000, 'x');
  Put(At("f"), bytes);
  ReadResult r = ReadWholeFile(At("f"));
  ASSERT_EQ(r.status, ReadStatus::Ok);
  EXPECT_EQ(r.text, bytes);
  EXPECT_TRUE(FileExists(At("f")));
}

TEST_F(Files, DirectoryAtThePathIsUnreadableNotMissing) {
  fs::create_directory(At("housepos.json"));
  ReadResult r = ReadWholeFile(At("housepos.json"));
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_EQ(r.error, "is a directory");
  EXPECT_FALSE(FileExists(At("housepos.json")));
}

TEST_F(Files, NamedPipeAtThePathIsUnreadableWithoutBlocking) {
  // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
  // here, so a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  ReadResult r = ReadWholeFile(At("pipe"));
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_EQ(r.error, "is not a regular file");
}

// File permissions do not bind root, who runs the tests in CI; these two fail for anyone.
TEST_F(Files, PathThatCannotBeOpenedIsUnreadableNotMissing) {
  fs::create_symlink("housepos.json", At("housepos.json"));  // points at itself
  ReadResult r = ReadWholeFile(At("housepos.json"));
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_EQ(r.error, std::strerror(ELOOP));
  EXPECT_TRUE(r.text.empty());
}

TEST_F(Files, RegularFileWhoseReadFailsIsUnreadableWithTheReadError) {
  // The process's own memory: a regular file to fstat, and reading at address 0 fails.
  ReadResult r = ReadWholeFile("/proc/self/mem");
  EXPECT_EQ(r.status, ReadStatus::Unreadable);
  EXPECT_EQ(r.error, std::strerror(EIO));
  EXPECT_TRUE(r.text.empty());
}

TEST_F(Files, AtomicWriteCreatesAFileOnlyTheOwnerCanRead) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(At("housepos.json"), "{\"huekey\":\"k\"}", &error)) << error;
  EXPECT_EQ(ReadWholeFile(At("housepos.json")).text, "{\"huekey\":\"k\"}");
  struct stat st {};
  ASSERT_EQ(::stat(At("housepos.json").c_str(), &st), 0);
  // The mask keeps the permission, set-id and sticky bits and drops the file type, which st_mode
  // also holds.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"housepos.json"});
}

TEST_F(Files, AtomicWriteReplacesWithExactlyTheNewBytes) {
  // The old content is far longer than the 11 new bytes, so writing over it without dropping the
  // rest would leave a visible tail.
  Put(At("f"), std::string(5000, 'o'));
  // The old mode is 0604. The check for 0600 below shows that a replaced file does not hand its
  // permissions on.
  fs::permissions(At("f"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const std::string bytes("short\0\r\nend", 11);
  ASSERT_TRUE(WriteFileAtomic(At("f"), bytes));
  EXPECT_EQ(ReadWholeFile(At("f")).text, bytes);
  struct stat st {};
  ASSERT_EQ(::stat(At("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

TEST_F(Files, FailedWriteLeavesTheOldFileAndNoTemporary) {
  Put(At("f"), "old content");
  // A file-size limit makes the write itself fail part way, as a full disk would,
  // and binds root too.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. With it ignored, the write past the limit returns EFBIG,
  // which is the error text expected below.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so an unprivileged process can raise it again. Of the 100
  // bytes at most 8 fit.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  // The result is stored and the limit lifted before anything is checked, because the checks and
  // their messages may need to write files too.
  bool ok = WriteFileAtomic(At("f"), std::string(100, 'n'), &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "write failed: File too large");
  EXPECT_EQ(ReadWholeFile(At("f")).text, "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

TEST_F(Files, FailedRenameRemovesTheTemporary) {
  // A file cannot be renamed over a directory, so the new content is written in full and only the
  // last step fails.
  fs::create_directories(At("f/inner"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(At("f"), "new", &error));
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the system's own reason open.
  EXPECT_EQ(error.rfind("cannot replace the file: ", 0), 0u) << error;
  EXPECT_TRUE(fs::is_directory(At("f/inner")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

TEST_F(Files, WriteIntoAMissingFolderFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(At("nofolder/f"), "x", &error));
  // The missing parent folder is not created on the way; the write gives up at its first step.
  EXPECT_EQ(error, "cannot create a temporary file: No such file or directory");
}

TEST(JsonTest, KeepsKeyOrderAndDumpsCompact) {
  Json j;
  j["z"] = 1;
  j["a"] = Json::array({2, 4});
  // The byte 0xff is never valid in UTF-8. The dump puts U+FFFD, the bytes ef bf bd, in its place
  // and does not fail.
  j["s"] = std::string("bad \xff byte");
  EXPECT_EQ(DumpCompact(j), "{\"z\":1,\"a\":[2,4],\"s\":\"bad \xef\xbf\xbd byte\"}");
}

TEST(JsonTest, ParseGivesNoneForText) {
  EXPECT_FALSE(ParseJson("{\"a\":").has_value());
  EXPECT_FALSE(ParseJson("").has_value());
  auto j = ParseJson("{\"b\":1,\"a\":2}");
  ASSERT_TRUE(j.has_value());
  // The first key is "b" as in the text; a sorted object would begin with "a".
  EXPECT_EQ(j->begin().key(), "b");
}

}  // namespace
}  // namespace arhome
