#pragma once
// The per-app data folder and whole-file access. Files here hold the user's
// settings (including the light bridge's key), so writes replace a file in one
// step and never leave half a file behind, and read errors never carry content.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace arhome {

// The app's own data folder. The simulator and the test fixture always set it;
// the folder must exist before anything is written there.
class AppData : public EngineService {
 public:
  explicit AppData(Engine&) {}
  std::string persistentDataPath = "./appdata";
};

// `b` appended to `a` with one separator; an absolute `b`, or an empty `a`, stands alone.
std::string PathJoin(std::string_view a, std::string_view b);

enum class ReadStatus { Ok, Missing, Unreadable };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string text;   // the whole file when Ok
  std::string error;  // why it is missing or unreadable (never the file's content)
};

// Missing: nothing exists at the path. Unreadable: something is there but it is not a
// regular file, reading it failed or it holds more than `maxBytes`.
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// Writes `bytes` to a temporary file in the target's folder, flushes it to disk and
// renames it over `path`. The result has mode 0600. On any failure the old file is
// left as it was, the temporary file is removed and `error` says which step failed.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// True when a regular file exists at the path.
bool FileExists(const std::string& path);

}  // namespace arhome
