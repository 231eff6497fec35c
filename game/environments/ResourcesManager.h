#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"

#include "game/base/ContentReport.h"
#include "game/base/Singleton.h"
#include "game/core/contracts/ResourceCost.h"
#include "game/environments/ResourceKind.h"

namespace fl {

class Resource;

// Knows the resource kinds (ids, names, labels and icon names, read once from content/resources.json)
// and keeps a pool of pick-ups per kind, each under an object "<template name>_Pooler" below the
// manager, so that drops create no objects in play.
class ResourcesManager : public Singleton<ResourcesManager> {
  public:
    static constexpr int CoinId = 2;
    static constexpr int InitialPoolSize = 10;

    void Initialize();
    // A pick-up of that kind taken from its pool, active and holding `capacity`; null for an id without
    // a template.
    Resource* GetResourceById(int id, int capacity);
    // Throws a destroyed tower's or box's reward out from `from`: each entry of q as three pieces of
    // floor(q/3), floor(q/3) and the rest; entries under 4 give nothing.
    void ThrowReward(const std::vector<ResourceCost>& reward, const glm::vec3& from);
    // Back to scale 1 under its pool's object, inactive. A piece of a kind without a pool is only
    // deactivated.
    void ReturnToPool(Resource& resource);
    // "+amount" with the kind's icon, floating up from `position` on the gain-text channel.
    void ShowFloatingResource(int id, const glm::vec3& position, int amount);
    static std::string FloatingResourceText(int amount, const std::string& iconName);
    // The object that holds the idle pick-ups of a kind (null for an id without a pool).
    GameObject* PoolObject(int id) const;

    const std::string& GetResourceLabelById(int id);     // empty for an unknown id
    const std::string& GetResourceIconNameById(int id);  // empty for an unknown id
    int GetResourceIdByName(const std::string& name);  // first kind whose name matches ignoring case; else 1
    const std::vector<ResourceKind>& Kinds();

    // Reads a kinds file; bad entries are reported with the file and JSON pointer and left out.
    static std::vector<ResourceKind> ReadKinds(const std::filesystem::path& file, ContentReport& report);
    static std::filesystem::path DefaultKindsFile();  // content/resources.json

    // Before the manager wakes (tests, tools): read the kinds from elsewhere.
    void SetKindsFile(std::filesystem::path file) { _kindsFile = std::move(file); }

    int FloatingTextChannel() const { return _floatingTextChannel; }
    void SetFloatingTextChannel(int channel) { _floatingTextChannel = channel; }

  protected:
    void OnAwake() override { Initialize(); }
    virtual void InstantiateSimplePools();

  private:
    struct Pool {
        Ref<GameObject> object;
        std::unique_ptr<ObjectPool> pool;
    };

    int _floatingTextChannel = 1;
    std::filesystem::path _kindsFile;
    std::vector<ResourceKind> _kinds;
    std::map<int, std::string> _resourceNames;  // display label per id
    std::map<int, std::string> _resourceIconNames;
    std::map<int, Pool> _pools;
    bool _initialized = false;
};

}  // namespace fl
