#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/base/Singleton.h"
#include "game/content/ContentReport.h"
#include "game/environments/ResourceKind.h"

namespace fl {

// Knows the resource kinds: ids, names, labels and icon names, read once from content/resources.json.
// Pools and pick-ups join it later.
class ResourcesManager : public Singleton<ResourcesManager> {
  public:
    static constexpr int CoinId = 2;

    void Initialize();
    const std::string& GetResourceLabelById(int id);     // empty for an unknown id
    const std::string& GetResourceIconNameById(int id);  // empty for an unknown id
    int GetResourceIdByName(const std::string& name);  // first kind whose name matches ignoring case; else 1
    const std::vector<ResourceKind>& Kinds();

    // Reads a kinds file; bad entries are reported with the file and JSON pointer and left out.
    static std::vector<ResourceKind> ReadKinds(const std::filesystem::path& file, ContentReport& report);
    static std::filesystem::path DefaultKindsFile();  // content/resources.json

    // Before the manager wakes (tests, tools): read the kinds from elsewhere.
    void SetKindsFile(std::filesystem::path file) { _kindsFile = std::move(file); }

  protected:
    void OnAwake() override { Initialize(); }

  private:
    std::filesystem::path _kindsFile;
    std::vector<ResourceKind> _kinds;
    std::map<int, std::string> _resourceNames;  // display label per id
    std::map<int, std::string> _resourceIconNames;
    bool _initialized = false;
};

}  // namespace fl
