#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IDragTarget.h"
#include "game/core/contracts/IMoveTo.h"
#include "game/core/contracts/IRegionContent.h"
#include "game/core/contracts/IStageDependent.h"

namespace fl {

class Collider;
class Material;
class ResourceView;
class Unit;
class WorkerUnit;

// A group of harvestable objects (a grove) that yields one resource. Workers handed to it walk to the
// nearest free object, strike it three times for one unit of the resource each and are used up; the
// object goes and grows back after the cooldown. A drag from a spot of workers hands them over.
// Listens to OnUnitResourceStrikeAnimation.
class ResourceHub : public Component,
                    public IRegionContent,
                    public IMoveTo,
                    public IStageDependent,
                    public IDragTarget {
  public:
    struct UnitsToResource {
        Ref<fl::WorkerUnit> Unit;
        Ref<fl::ResourceView> ResourceView;
        int StrikeCount = 3;  // strikes left
        bool Arrived = false;
    };
    struct Setup {
        int resourceId = 1;
        float resourceCooldown = 10.0f;
        Ref<GameObject> snappingPoint;
        Ref<Collider> snappingCollider;  // the touch target
        Ref<GameObject> highlight;       // shown while a drag passes over the hub
        std::vector<Ref<ResourceView>> resourceViews;
        std::shared_ptr<Material> disableMaterial;
        std::shared_ptr<Material> enableMaterial;  // null: the objects' own materials
    };
    // Before the object first wakes: creation readies the objects.
    void Configure(Setup setup) { _setup = std::move(setup); }

    int ResourceId() const { return _setup.resourceId; }
    float ResourceCooldown() const { return _setup.resourceCooldown; }
    const std::vector<Ref<ResourceView>>& ResourceViews() const { return _setup.resourceViews; }
    const std::vector<UnitsToResource>& Records() const { return _currentUnitsToResource; }
    bool HighlightShown() const;

    // IRegionContent
    bool IsShown() const override { return _isShown; }
    void Show(bool force) override;
    void Hide() override;
    // IMoveTo
    Ref<GameObject> SnappingPoint() const override { return _setup.snappingPoint; }
    int CanReceiveUnitsCount() const override;
    void ReceiveUnits(const std::vector<Ref<fl::Unit>>& units, const glm::vec3& originalSnappingPointPosition,
                      float delay) override;
    void SetCanMoveVisual() override;
    // IDragTarget: takes the source's idle workers while it has objects free for them.
    DragAnswer AnswerDrag(const IMoveFrom& source) const override;
    void ShowDragHover(bool) override { SetCanMoveVisual(); }
    // IStageDependent
    void SetStageComplete(bool completed) override;

    void OnUnitResourceStrikeAnimation(fl::Unit* unit);
    void OnUnitMoveCompleted(fl::Unit* unit);
    void GenerateResource(const glm::vec3& position);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    UnitsToResource* FindRecord(const fl::Unit* unit);

    Setup _setup;
    bool _isShown = false;
    std::vector<Ref<fl::Unit>> _currentUnits;
    std::vector<UnitsToResource> _currentUnitsToResource;
    int _highlightFrame = -1;  // the last frame a drag pointed at the hub
};

}  // namespace fl
