#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace fl {

// Draws a mesh with its object's world transform. The material is shared until GetMaterial() is called:
// from then on this renderer draws its own copy, so recolouring it leaves the other renderers alone.
class MeshRenderer : public Component, public Renderable {
  public:
    MeshRenderer() { ListIn(Roster::Renderers, this); }
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), shared_(std::move(material)) {
        ListIn(Roster::Renderers, this);
    }

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material drawn: this renderer's instance once there is one, the shared one otherwise.
    const std::shared_ptr<Material>& SharedMaterial() const { return instance_ ? instance_ : shared_; }
    // Sets the shared material and drops this renderer's instance.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, copied from the shared material on first use (white when none).
    Material& GetMaterial();
    bool HasMaterialInstance() const { return instance_ != nullptr; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    void CollectDraws(RenderQueue& queue) override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
    bool visible_ = true;
};

}  // namespace fl
