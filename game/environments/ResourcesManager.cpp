#include "game/environments/ResourcesManager.h"

#include "engine/platform/DataFolder.h"
#include "game/base/TextCompare.h"
#include "game/content/JsonReader.h"

namespace fl {

std::filesystem::path ResourcesManager::DefaultKindsFile() {
    return DataFolder::ContentPath() / "resources.json";
}

std::vector<ResourceKind> ResourcesManager::ReadKinds(const std::filesystem::path& file,
                                                      ContentReport& report) {
    std::vector<ResourceKind> kinds;
    const auto doc = JsonReader::Parse(file, report);
    if (!doc) return kinds;
    const JsonReader root(*doc, file.string(), "", report);
    root.AllowOnly({"resources"});
    root.ForEach(
        "resources",
        [&](const JsonReader& e) {
            e.AllowOnly({"id", "name", "label", "icon"});
            const size_t problems = report.Problems().size();
            ResourceKind kind{e.Int("id", 0, true), e.String("name", "", true), e.String("label", "", true),
                              e.String("icon", "", true)};
            if (report.Problems().size() != problems) return;  // a broken entry is left out
            for (const ResourceKind& k : kinds) {
                if (k.Id == kind.Id) {
                    e.Problem("id",
                              "resource id " + std::to_string(kind.Id) + " appears twice; the first is kept");
                    return;
                }
            }
            kinds.push_back(std::move(kind));
        },
        true);
    return kinds;
}

void ResourcesManager::Initialize() {
    if (_initialized) return;
    ContentReport report;
    _kinds = ReadKinds(_kindsFile.empty() ? DefaultKindsFile() : _kindsFile, report);
    report.Log();
    for (const ResourceKind& kind : _kinds) {
        _resourceNames[kind.Id] = kind.Label;
        _resourceIconNames[kind.Id] = kind.IconName;
    }
    _initialized = true;
}

const std::vector<ResourceKind>& ResourcesManager::Kinds() {
    Initialize();
    return _kinds;
}

const std::string& ResourcesManager::GetResourceLabelById(int id) {
    static const std::string none;
    Initialize();
    auto it = _resourceNames.find(id);
    return it == _resourceNames.end() ? none : it->second;
}

const std::string& ResourcesManager::GetResourceIconNameById(int id) {
    static const std::string none;
    Initialize();
    auto it = _resourceIconNames.find(id);
    return it == _resourceIconNames.end() ? none : it->second;
}

int ResourcesManager::GetResourceIdByName(const std::string& name) {
    Initialize();
    for (const ResourceKind& kind : _kinds)
        if (TextCompare::EqualsIgnoreCase(kind.Name, name)) return kind.Id;
    return 1;
}

}  // namespace fl
