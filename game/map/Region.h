#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IRegionContent.h"
#include "game/core/contracts/ResourceCost.h"

namespace fl {

class LineRenderer;
class RegionUi;

// An unlockable piece of ground: while closed its mesh is sunk out of sight, its content (hubs) hidden
// and its border and price label offered; once unlocked the mesh rises and the content shows.
// A region bought in a level is open from the start whenever that level is played again.
// Listens to OnRegionUnlocked.
class Region : public Component {
  public:
    struct Setup {
        int regionId = 0;
        Ref<GameObject> regionMesh;
        Ref<fl::RegionUi> regionUi;
        Ref<LineRenderer> border;
        std::vector<ResourceCost> cost;
        bool openByDefault = false;
        std::vector<Ref<Region>> neighbors;
    };
    void Configure(Setup setup) { _setup = std::move(setup); }

    // Where a closed mesh waits, out of sight under the ground.
    static constexpr glm::vec3 kSunkPosition{0.0f, -2.7f, 0.0f};
    static constexpr float kRiseSeconds = 0.5f;

    void Initialize();
    void ShowMesh(bool force, std::function<void()> onMeshShowed);
    void HideMesh();
    void OnMeshShown(bool force);
    void OnMeshHide();
    void ShowRegion(bool force);
    void HideRegion();
    void ShowUnlockUi();
    void HideAllUi();

    void OnRegionUnlocked(int regionId);

    const std::vector<ResourceCost>& Cost() const { return _setup.cost; }
    int RegionId() const { return _setup.regionId; }
    GameObject* RegionMesh() const { return _setup.regionMesh.Get(); }
    LineRenderer* Border() const { return _setup.border.Get(); }
    fl::RegionUi* RegionUi() const { return _setup.regionUi.Get(); }
    bool OpenByDefault() const { return _setup.openByDefault; }
    bool IsRegionOpened() const { return _setup.openByDefault; }
    // Open now: by default, bought, or bought in an earlier run of this level.
    bool Shown() const { return _shown; }
    const std::vector<Ref<IRegionContent>>& RegionEnvironment() const { return _regionEnvironment; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Setup _setup;
    std::vector<Ref<IRegionContent>> _regionEnvironment;
    glm::vec3 _initialMeshLocalPosition{0.0f};
    bool _initialized = false;
    bool _shown = false;
};

}  // namespace fl
