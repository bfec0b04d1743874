/*
 * Carries the settings between a JSON file in the persistent data folder and a shared
 * configuration object. LoadConfig reads the file, lets ParseConfig lay its values over a copy of
 * the defaults, stores the result in m_CurrentConfig and then tells the subscribers. SaveConfig
 * and NotifyConfigrationChanged dereference that pointer, so it must be set before either runs.
 */
#include "home/houseoffsetconfig.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace arhome::home {

Houseoffsetconfig::Houseoffsetconfig(Vec3 offset_, std::vector<int> alllightids, int lightstrenth,
                                     int changedbrightless, bool thirdeye, std::string hueIP, std::string hueKEY)
    : offset(offset_),
      lightids(std::move(alllightids)),
      startlightstrenth(lightstrenth),
      brightless(changedbrightless),
      isstartthirdeye(thirdeye),
      hueip(std::move(hueIP)),
      huekey(std::move(hueKEY)) {}

const std::shared_ptr<const Houseoffsetconfig>& Houseoffsetconfig::DefaultConfig() {
  // Built on the first call and shared by every caller, hence const; LoadConfig copies it before
  // parsing into it.
  static const std::shared_ptr<const Houseoffsetconfig> defaults = std::make_shared<const Houseoffsetconfig>(
      Vec3(1.3f, 0.0f, 0.0f), std::vector<int>{2, 4}, 35000, 178, false, std::string(), std::string());
  return defaults;
}

namespace {

// A float written with the fewest digits that read back to the same single-precision value.
Json FloatJson(float v) {
  // Widening 1.3f directly would write 1.2999999523162842; going through the text "1.3" gives the
  // double that prints as 1.3.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return Json(d);
}

// Fills `out` from the file's JSON object. A key that is missing keeps its default
// and is named in `missing`; a value of the wrong type makes the whole file unusable.
bool ParseConfig(const Json& j, Houseoffsetconfig& out, std::string& wrongKey, std::vector<std::string>& missing) {
  // Comes first because the lookups below need an object. wrongKey then holds a phrase instead of
  // a key and ends up in the same log message.
  if (!j.is_object()) {
    wrongKey = "(the top level is not an object)";
    return false;
  }
  // Null means the key is absent, which is noted but is no failure. A key present with a JSON null
  // is found, and then fails its type check.
  auto field = [&](const char* key) -> const Json* {
    auto it = j.find(key);
    if (it == j.end()) {
      missing.emplace_back(key);
      return nullptr;
    }
    return &*it;
  };
  // Returns false so that a check can report and leave in one statement. `out` may be partly
  // filled by then, so the caller has to discard it.
  auto wrong = [&](const char* key) {
    wrongKey = key;
    return false;
  };
  if (const Json* o = field("offset")) {
    if (!o->is_object()) return wrong("offset");
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      auto it = o->find(axes[i]);
      // Axes default one by one: {"x": 2} gives (2, 0, 0) and reports offset.y and offset.z.
      if (it == o->end()) {
        missing.push_back(std::string("offset.") + axes[i]);
        continue;
      }
      // A number beyond the float range has no single-precision value to take.
      if (!it->is_number() || !(std::abs(it->get<double>()) <= std::numeric_limits<float>::max()))
        return wrong("offset");
      out.offset[i] = static_cast<float>(it->get<double>());
    }
  }
  if (const Json* l = field("lightids")) {
    if (!l->is_array()) return wrong("lightids");
    // Collected aside so that the file's ids replace the default 2 and 4 instead of joining them.
    // An empty array is accepted and leaves no ids.
    std::vector<int> ids;
    for (const Json& v : *l) {
      int id = 0;
      if (!ReadInt(v, id)) return wrong("lightids");
      ids.push_back(id);
    }
    out.lightids = std::move(ids);
  }
  if (const Json* v = field("startlightstrenth"))
    if (!ReadInt(*v, out.startlightstrenth)) return wrong("startlightstrenth");
  if (const Json* v = field("brightless"))
    if (!ReadInt(*v, out.brightless)) return wrong("brightless");
  if (const Json* v = field("isstartthirdeye")) {
    if (!v->is_boolean()) return wrong("isstartthirdeye");
    out.isstartthirdeye = v->get<bool>();
  }
  if (const Json* v = field("hueip")) {
    if (!v->is_string()) return wrong("hueip");
    out.hueip = v->get<std::string>();
  }
  if (const Json* v = field("huekey")) {
    if (!v->is_string()) return wrong("huekey");
    out.huekey = v->get<std::string>();
  }
  return true;
}

}  // namespace

std::string ToJson(const Houseoffsetconfig& c) {
  Json j;
  // The keys here must match those ParseConfig looks up; a renamed one would load as missing and
  // fall back to its default.
  j["offset"] = Json{{"x", FloatJson(c.offset.x)}, {"y", FloatJson(c.offset.y)}, {"z", FloatJson(c.offset.z)}};
  j["lightids"] = c.lightids;
  j["startlightstrenth"] = c.startlightstrenth;
  j["brightless"] = c.brightless;
  j["isstartthirdeye"] = c.isstartthirdeye;
  j["hueip"] = c.hueip;
  j["huekey"] = c.huekey;
  return j.dump();
}

std::string HouseoffsetconfigLoader::ConfigPath() const {
  return PathJoin(engine().Service<AppData>().persistentDataPath, kFileName);
}

void HouseoffsetconfigLoader::LoadConfig() {
  const std::string folder = engine().Service<AppData>().persistentDataPath;
  log().Info(folder);
  const std::string path = ConfigPath();
  ReadResult file = ReadWholeFile(path, kMaxFileBytes);
  // The defaults become current before the write, so they hold even when it fails, which
  // WriteConfig only logs.
  if (file.status == ReadStatus::Missing) {
    m_CurrentConfig = Houseoffsetconfig::DefaultConfig();
    WriteConfig(*m_CurrentConfig);
  } else {
    // The file is the user's: whatever is wrong with it, a load never rewrites it, and
    // no error text carries its content (it holds the bridge key).
    auto parsed = std::make_shared<Houseoffsetconfig>(*Houseoffsetconfig::DefaultConfig());
    // Stays empty while the file is usable. Every failure below sets it, and a single check then
    // logs it and drops `parsed` whole, including fields already read.
    std::string problem;
    std::vector<std::string> missing;
    if (file.status == ReadStatus::Unreadable) {
      problem = "cannot be read (" + file.error + ")";
    } else {
      JsonError why = JsonError::None;
      std::optional<Json> j = ParseJson(file.text, &why);
      std::string wrongKey;
      if (!j)
        problem = Describe(why);
      else if (!ParseConfig(*j, *parsed, wrongKey, missing))
        problem = "has a value of the wrong type for " + wrongKey;
    }
    if (!problem.empty()) {
      log().Error(std::string("Configuration ") + kFileName + " " + problem + "; using the default configuration");
      m_CurrentConfig = Houseoffsetconfig::DefaultConfig();
    } else {
      if (!missing.empty()) {
        std::string names;
        for (auto& m : missing) names += (names.empty() ? "" : ", ") + m;
        log().Warning(std::string("Configuration ") + kFileName + " lacks " + names + "; using the defaults for them");
      }
      // The pointer is replaced, not the object behind it, so a holder of the earlier
      // configuration sees no change.
      m_CurrentConfig = std::move(parsed);
    }
  }
  // Reached on every path above, the fallbacks included, and only once m_CurrentConfig is set.
  if (OnConfigrationLoaded.HasSubscribers()) OnConfigrationLoaded.Invoke(*m_CurrentConfig);
}

void HouseoffsetconfigLoader::SaveConfig() { WriteConfig(*m_CurrentConfig); }

// Serves both the first load and SaveConfig. A failure goes to the log and is not returned, so
// callers carry on with the configuration in memory.
void HouseoffsetconfigLoader::WriteConfig(const Houseoffsetconfig& config) {
  std::string error;
  if (!WriteFileAtomic(ConfigPath(), ToJson(config), &error))
    log().Error(std::string("Configuration ") + kFileName + " could not be written: " + error);
}

// Independent of saving: this writes nothing, and SaveConfig raises no event, so a change that
// needs both takes two calls.
void HouseoffsetconfigLoader::NotifyConfigrationChanged() {
  if (OnConfigrationChanged.HasSubscribers()) OnConfigrationChanged.Invoke(*m_CurrentConfig);
}

}  // namespace arhome::home
