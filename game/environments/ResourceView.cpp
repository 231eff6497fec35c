/*
 * Holds the shared state of a harvestable object: Initialize records the model's scale and
 * materials, Show and DestroyResource set the flags that Available reads, and subclasses add the
 * visuals.
 */
#include "game/environments/ResourceView.h"

#include "engine/render/MeshRenderer.h"

namespace fl {

void ResourceView::Initialize() {
    GameObject* model = _meshRenderer.Get();
    if (!model) return;
    _initialScale = model->transform().LocalScale();
    // Emptied first, so a repeated Initialize does not list a renderer twice.
    _ownMaterials.clear();
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true))
        _ownMaterials.emplace_back(r, r->SharedMaterial());
}

void ResourceView::Show(bool) {
    UnitPlaceIsFull = false;
    DisableTimer = 0.0f;
    _isShown = true;
}

void ResourceView::DestroyResource(bool) {
    UnitPlaceIsFull = false;
    DisableTimer = 0.0f;
    _isShown = false;
}

void ResourceView::OnAnimationStrike(const glm::vec3&) {}

void ResourceView::SetSharedMaterial(const std::shared_ptr<Material>& material) {
    for (auto& [renderer, own] : _ownMaterials)
        if (MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(material ? material : own);
}

}  // namespace fl
