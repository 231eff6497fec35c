#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace fl {

// How a surface looks: a colour, optionally multiplied by a texture. Lit materials take the scene's
// light; unlit ones (lines, particles, markers) show their colour as it is. Many renderers may share one
// material; a renderer that needs its own colour asks for an instance (MeshRenderer::GetMaterial).
class Material {
  public:
    Material() = default;
    explicit Material(glm::vec4 color, std::string name = {}) : color_(color), name_(std::move(name)) {}

    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    const std::shared_ptr<const Image>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Image> texture) { texture_ = std::move(texture); }
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }
    // A see-through material whose draws may blend in any order among themselves (flat shadows of one
    // colour): they go first among the see-through draws, all in one batch, instead of far to near.
    bool OrderFree() const { return orderFree_; }
    void SetOrderFree(bool orderFree) { orderFree_ = orderFree; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // "#RRGGBB" or "#RRGGBBAA"; anything else answers magenta, the colour of a missing look.
    static glm::vec4 Hex(const char* text);

  private:
    glm::vec4 color_{1.0f};
    std::shared_ptr<const Image> texture_;
    bool unlit_ = false;
    bool orderFree_ = false;
    std::string name_;
};

}  // namespace fl
