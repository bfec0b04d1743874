#pragma once
// Authored content (pictures, sounds, clips, materials, templates) and the
// registry that loads it by path.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace arhome {

class GameObject;

class Asset {
 public:
  explicit Asset(std::string name = {}) : m_name(std::move(name)) {}
  virtual ~Asset() = default;
  const std::string& name() const { return m_name; }
  void SetName(std::string n) { m_name = std::move(n); }

 private:
  std::string m_name;
};

class Resources {
 public:
  void Add(std::string path, std::shared_ptr<Asset> asset) { m_assets[std::move(path)] = std::move(asset); }
  void AddTemplate(std::string path, GameObject& tmpl) { m_templates[std::move(path)] = &tmpl; }
  // The asset at `path` when it exists and is a T, else none.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) const {
    auto it = m_assets.find(std::string(path));
    return it == m_assets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }
  GameObject* LoadTemplate(std::string_view path) const {
    auto it = m_templates.find(std::string(path));
    return it == m_templates.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::shared_ptr<Asset>> m_assets;
  std::map<std::string, GameObject*> m_templates;  // owned by the engine
};

}  // namespace arhome
