#include "game/content/HexGroundTemplates.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "game/map/HexTile.h"
#include "game/map/HexTileBorder.h"

namespace fl {

namespace {

constexpr float kThickness = 0.2f;

// The corners of a pointy-topped hexagon, clockwise from the north one, on y = 0.
std::array<glm::vec3, 6> Corners(float outerRadius) {
    std::array<glm::vec3, 6> corners;
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::half_pi<float>() - (glm::pi<float>() / 3.0f) * static_cast<float>(i);
        corners[static_cast<size_t>(i)] = {std::cos(angle) * outerRadius, 0.0f,
                                           std::sin(angle) * outerRadius};
    }
    return corners;
}

struct FlatBuilder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // One flat triangle facing `outward`, wound so that the renderer sees its front.
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        n = glm::normalize(n);
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c})
            vertices.push_back({p, n, {p.x, p.z}});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
};

Mesh Slab(float outerRadius) {
    const auto corners = Corners(outerRadius * HexGroundTemplates::kTileFill);
    const glm::vec3 top{0, HexGroundTemplates::kTopY, 0},
        bottom{0, HexGroundTemplates::kTopY - kThickness, 0};
    FlatBuilder b;
    for (size_t i = 0; i < 6; ++i) {
        const glm::vec3 p = corners[i], q = corners[(i + 1) % 6];
        b.Triangle(top, top + p, top + q, {0, 1, 0});
        b.Triangle(bottom, bottom + q, bottom + p, {0, -1, 0});
        const glm::vec3 out = (p + q) * 0.5f;
        b.Triangle(top + p, bottom + p, bottom + q, out);
        b.Triangle(top + p, bottom + q, top + q, out);
    }
    return Mesh(std::move(b.vertices), std::move(b.indices), "HexTile");
}

}  // namespace

std::shared_ptr<const Mesh> HexGroundTemplates::TileMesh(float outerRadius) {
    // A level has one tile size; the few sizes ever made stay for the run.
    static std::map<float, std::shared_ptr<const Mesh>> made;
    auto& mesh = made[outerRadius];
    if (!mesh) mesh = std::make_shared<const Mesh>(Slab(outerRadius));
    return mesh;
}

HexTile* HexGroundTemplates::MakeHexTile(float outerRadius, GameObject* parent) {
    GameObject* root = GameObject::Create("HexTile", parent);
    GameObject* bodyObject = GameObject::Create("Body", root);
    auto* body = bodyObject->AddComponent<MeshRenderer>(
        TileMesh(outerRadius), ModelKit::SharedMaterial(HexTile::GroundColor(nullptr)));

    // Strips a tenth of the radius wide just inside each edge, standing a hair over the top so they
    // never flicker with it. Edges in clockwise order from the north corner: NE, E, SE, SW, W, NW.
    const auto corners = Corners(outerRadius * kTileFill);
    const float width = outerRadius * 0.12f;
    GameObject* borderObject = GameObject::Create("Border", root);
    MeshRenderer* edges[6] = {};
    for (size_t i = 0; i < 6; ++i) {
        const glm::vec3 p = corners[i], q = corners[(i + 1) % 6];
        const glm::vec3 middle = (p + q) * 0.5f;
        const glm::vec3 inward = -glm::normalize(middle);
        GameObject* edge = GameObject::Create("Edge", borderObject);
        edge->transform().SetLocalPosition(middle + inward * (width * 0.5f) + glm::vec3(0, kTopY + 0.01f, 0));
        edge->transform().SetLocalRotation(Transform::LookRotation(-inward));
        // Along the edge less the corners' overlap, so neighbouring strips meet without poking out.
        edge->transform().SetLocalScale({glm::length(q - p) - width * 0.5f, 0.02f, width});
        edges[i] = edge->AddComponent<MeshRenderer>(Primitives::SharedBox(),
                                                    ModelKit::SharedMaterial(HexTile::BorderColor(nullptr)));
    }
    auto* border = borderObject->AddComponent<HexTileBorder>();
    border->Configure({.left = edges[4],
                       .right = edges[1],
                       .leftTop = edges[5],
                       .rightTop = edges[0],
                       .leftBottom = edges[3],
                       .rightBottom = edges[2]});

    auto* tile = root->AddComponent<HexTile>();
    tile->Configure(body, border);
    tile->Initialize();
    return tile;
}

}  // namespace fl
