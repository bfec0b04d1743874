#pragma once
// The house configuration: which lights to drive, where the light bridge is, and
// the light controller's start values. Stored as "housepos.json" in the app's
// data folder; read once when the loader is created.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace arhome::home {

struct Houseoffsetconfig {
  Vec3 offset{1.3f, 0.0f, 0.0f};
  std::vector<int> lightids{2, 4};
  int startlightstrenth = 35000;
  int brightless = 178;
  bool isstartthirdeye = false;
  std::string hueip;
  std::string huekey;

  Houseoffsetconfig() = default;
  Houseoffsetconfig(Vec3 offset, std::vector<int> alllightids, int lightstrenth, int changedbrightless, bool thirdeye,
                    std::string hueIP, std::string hueKEY);

  // The one shared record of defaults, built on first use.
  static const std::shared_ptr<const Houseoffsetconfig>& DefaultConfig();
};

// The file's text: one compact JSON object, keys in field order.
std::string ToJson(const Houseoffsetconfig& config);

class HouseoffsetconfigLoader : public Component {
 public:
  using ConfigRef = std::shared_ptr<const Houseoffsetconfig>;

  Event<void(const Houseoffsetconfig&)> OnConfigrationLoaded;
  Event<void(const Houseoffsetconfig&)> OnConfigrationChanged;

  static constexpr const char* kFileName = "housepos.json";
  // The record is a few hundred bytes; a larger file is refused unread.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  // The app's data folder joined with "housepos.json".
  std::string ConfigPath() const;

  const Houseoffsetconfig& CurrentConfig() const { return *m_CurrentConfig; }
  const ConfigRef& CurrentConfigRef() const { return m_CurrentConfig; }
  void SetCurrentConfig(ConfigRef config) {
    if (config) m_CurrentConfig = std::move(config);
  }

  void LoadConfig();
  void SaveConfig();
  void NotifyConfigrationChanged();

  void Awake() override { LoadConfig(); }

 private:
  void WriteConfig(const Houseoffsetconfig& config);

  // Never none: the defaults stand in until (and unless) a file is read.
  ConfigRef m_CurrentConfig = Houseoffsetconfig::DefaultConfig();
};

}  // namespace arhome::home
