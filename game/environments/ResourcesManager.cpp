#include "game/environments/ResourcesManager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/base/TextCompare.h"

namespace fl {

std::filesystem::path ResourcesManager::DefaultKindsFile() {
    return DataFolder::ContentPath() / "resources.json";
}

std::vector<ResourceKind> ResourcesManager::ReadKinds(const std::filesystem::path& file) {
    std::vector<ResourceKind> kinds;
    std::ifstream in(file);
    if (!in) {
        Log::Error(file.string() + ": cannot be read; no resource kinds are known");
        return kinds;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error(file.string() + ": is not valid JSON; no resource kinds are known");
        return kinds;
    }
    if (!doc.is_object() || !doc.contains("resources") || !doc["resources"].is_array()) {
        Log::Error(file.string() + ": /resources: expected an array of resource kinds");
        return kinds;
    }
    const nlohmann::json& list = doc["resources"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = file.string() + ": /resources/" + std::to_string(i);
        const nlohmann::json& e = list[i];
        auto text = [&](const char* key, std::string& out) {
            if (e.is_object() && e.contains(key) && e[key].is_string()) {
                out = e[key].get<std::string>();
                return true;
            }
            Log::Error(at + "/" + key + ": expected a text; entry skipped");
            return false;
        };
        ResourceKind kind;
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer()) {
            Log::Error(at + "/id: expected a whole number; entry skipped");
            continue;
        }
        kind.Id = e["id"].get<int>();
        if (!text("name", kind.Name) || !text("label", kind.Label) || !text("icon", kind.IconName)) continue;
        bool duplicate = false;
        for (const ResourceKind& k : kinds)
            duplicate = duplicate || k.Id == kind.Id;
        if (duplicate) {
            Log::Error(at + "/id: resource id " + std::to_string(kind.Id) +
                       " appears twice; the first is kept");
            continue;
        }
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

void ResourcesManager::Initialize() {
    if (_initialized) return;
    _kinds = ReadKinds(_kindsFile.empty() ? DefaultKindsFile() : _kindsFile);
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
