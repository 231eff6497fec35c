#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class Material;
class MeshRenderer;

// One harvestable object of a resource hub (a tree, a rock): shown and free, taken by a worker, gone
// once worked out, shown again after the hub's cooldown. The worker stands at its unit place.
class ResourceView : public Component {
  public:
    void Configure(GameObject* model, GameObject* unitPlace) {
        _meshRenderer = model;
        _unitPlace = unitPlace;
    }

    virtual void Initialize();
    virtual void Show(bool force);
    virtual void DestroyResource(bool force);
    virtual void OnAnimationStrike(const glm::vec3& unitPosition);
    // Null puts back the model's own materials.
    void SetSharedMaterial(const std::shared_ptr<Material>& material);

    bool IsShown() const { return _isShown; }
    bool Available() const { return _isShown && !UnitPlaceIsFull; }
    GameObject* Model() const { return _meshRenderer.Get(); }
    GameObject* UnitPlace() const { return _unitPlace.Get(); }

    float DisableTimer = 0.0f;  // seconds gone so far
    bool UnitPlaceIsFull = false;

  protected:
    Ref<GameObject> _meshRenderer;  // the visible model
    Ref<GameObject> _unitPlace;
    bool _isShown = false;
    glm::vec3 _initialScale{1.0f};

  private:
    std::vector<std::pair<Ref<MeshRenderer>, std::shared_ptr<Material>>> _ownMaterials;
};

}  // namespace fl
