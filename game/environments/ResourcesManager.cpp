/*
 * Loads the resource kinds from JSON, builds one object pool per kind, and serves pick-ups, labels
 * and icon names by id. Lookups such as GetResourceById and Kinds run Initialize themselves, so
 * they work before the manager has woken; PoolObject and ReturnToPool use only the pools that
 * already exist. A pick-up leaves its pool through GetResourceById, is thrown by ThrowReward or
 * used by another caller, and comes back through ReturnToPool. The id keys the name maps and the
 * pools alike, which is why ReadKinds lets no id through twice.
 */
#include "game/environments/ResourcesManager.h"

#include "engine/core/Random.h"

#include "engine/fx/FloatingTextSpawner.h"
#include "engine/platform/DataFolder.h"
#include "game/base/JsonReader.h"
#include "game/base/TextCompare.h"
#include "game/content/Templates.h"
#include "game/environments/Resource.h"

namespace fl {

std::filesystem::path ResourcesManager::DefaultKindsFile() {
    return DataFolder::ContentPath() / "resources.json";
}

std::vector<ResourceKind> ResourcesManager::ReadKinds(const std::filesystem::path& file,
                                                      ContentReport& report) {
    std::vector<ResourceKind> kinds;
    const auto doc = JsonReader::Parse(file, report);
    // An unreadable file gives an empty list; Initialize then still completes, with no kinds and
    // no pools.
    if (!doc) return kinds;
    const JsonReader root(*doc, file.string(), "", report);
    root.AllowOnly({"resources"});
    root.ForEach(
        "resources",
        [&](const JsonReader& e) {
            e.AllowOnly({"id", "name", "label", "icon"});
            // Reading the fields may add to the report, so a higher count afterwards marks this
            // entry as broken. The count is taken after AllowOnly, so what that call reports does
            // not drop the entry.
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
    // Reached from OnAwake and from the lookups, whichever comes first; later calls do nothing.
    if (_initialized) return;
    ContentReport report;
    _kinds = ReadKinds(_kindsFile.empty() ? DefaultKindsFile() : _kindsFile, report);
    report.Log();
    for (const ResourceKind& kind : _kinds) {
        _resourceNames[kind.Id] = kind.Label;
        _resourceIconNames[kind.Id] = kind.IconName;
    }
    // Set before the pools are built, so that a lookup made while building them returns here at
    // once instead of starting over.
    _initialized = true;
    InstantiateSimplePools();
}

void ResourcesManager::InstantiateSimplePools() {
    for (const ResourceKind& kind : _kinds) {
        GameObject* holder =
            GameObject::Create(Templates::ResourcePickupName(kind) + "_Pooler", gameObject());
        Ref<GameObject> parking(holder);
        // The factory keeps its own copy of the kind and a Ref to the holder, so it depends on
        // neither the loop variable nor a live holder: once the holder is gone it yields null.
        auto pool = std::make_unique<ObjectPool>(
            [kind, parking]() -> GameObject* {
                GameObject* parent = parking.Get();
                return parent ? Templates::MakeResourcePickup(kind, parent) : nullptr;
            },
            holder);
        pool->Prewarm(InitialPoolSize);
        _pools[kind.Id] = Pool{parking, std::move(pool)};
    }
}

Resource* ResourcesManager::GetResourceById(int id, int capacity) {
    Initialize();
    auto it = _pools.find(id);
    if (it == _pools.end()) return nullptr;
    GameObject* go = it->second.pool->Get();
    if (!go) return nullptr;
    Resource* resource = go->GetComponent<Resource>();
    if (!resource) return nullptr;
    resource->SetCapacity(capacity);
    return resource;
}

// A quantity of 10 is thrown as 3, 3 and 4, and the smallest accepted one, 4, as 1, 1 and 2. The
// last piece takes the remainder, so nothing is lost to rounding.
void ResourcesManager::ThrowReward(const std::vector<ResourceCost>& reward, const glm::vec3& from) {
    Random& random = Random::Shared();
    for (const ResourceCost& entry : reward) {
        const int q = entry.Quantity;
        if (q < 4) continue;  // too little to split into three pieces
        const int a = q / 3;
        for (int amount : {a, a, q - 2 * a}) {
            Resource* piece = GetResourceById(entry.ResourceId, amount);
            if (!piece) continue;  // a kind without a template drops nothing rather than crash
            piece->transform().SetPosition(from);
            piece->ThrowResource(random.Range(0.05f, 0.2f));
        }
    }
}

void ResourcesManager::ReturnToPool(Resource& resource) {
    GameObject* go = resource.gameObject();
    // The piece will be handed out again, so any scaling done while it was in play is undone here.
    go->transform().SetLocalScale(glm::vec3(1.0f));
    auto it = _pools.find(resource.ResourceId());
    // The holder is checked as well as the map entry, because the entry outlives a destroyed
    // holder.
    if (it != _pools.end() && it->second.object) {
        it->second.pool->Release(go);
    } else {
        go->SetActive(false);
    }
}

// Does not initialize, so it answers null for every id until Initialize has run.
GameObject* ResourcesManager::PoolObject(int id) const {
    auto it = _pools.find(id);
    return it == _pools.end() ? nullptr : it->second.object.Get();
}

void ResourcesManager::ShowFloatingResource(int id, const glm::vec3& position, int amount) {
    FloatingTextRequest request;
    request.channel = _floatingTextChannel;
    request.text = FloatingResourceText(amount, GetResourceIconNameById(id));
    request.position = position;
    request.direction = glm::vec3(0, 1, 0);
    request.intensity = 1.0f;
    FloatingTextSpawner::Spawn(request);
}

std::string ResourcesManager::FloatingResourceText(int amount, const std::string& iconName) {
    // Appended piece by piece: GCC 12 flags the chained operator+ form in release builds (-Wrestrict).
    std::string text = "+";
    text += std::to_string(amount);
    text += " <sprite name=\"";
    text += iconName;
    text += "\">";
    return text;
}

const std::vector<ResourceKind>& ResourcesManager::Kinds() {
    Initialize();
    return _kinds;
}

const std::string& ResourcesManager::GetResourceLabelById(int id) {
    // The getter returns a reference, so the empty answer needs storage that outlives the call.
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

// With two matching names the one listed first in the file wins. A miss cannot be told from a real
// match on id 1.
int ResourcesManager::GetResourceIdByName(const std::string& name) {
    Initialize();
    for (const ResourceKind& kind : _kinds)
        if (TextCompare::EqualsIgnoreCase(kind.Name, name)) return kind.Id;
    return 1;
}

}  // namespace fl
