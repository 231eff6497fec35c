/*
 * Reads the list of trees and rocks and builds each as a model with an obstacle body beneath it.
 * The body is a child object, so it follows the model's position, turn and scale.
 */
#include "game/map/DecorLevelKind.h"

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ModelKit.h"
#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"

namespace fl {

void DecorLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    root.ForEach("decor", [&](const JsonReader& d) {
        d.AllowOnly({"kind", "position", "scale", "rotationY"});
        DecorData decor;
        decor.kind = d.String("kind", "tree");
        if (decor.kind != "tree" && decor.kind != "rock") {
            d.Problem("kind", "expected \"tree\" or \"rock\", found \"" + decor.kind + "\"");
            // An unknown kind is reported and then treated as a tree, so the entry stays in the
            // level and Build meets only the two known kinds.
            decor.kind = "tree";
        }
        decor.position = d.Vec3("position", decor.position, true);
        decor.scale = d.FloatInRange("scale", decor.scale, 0.01f, kMaxDecorScale, "a scale");
        decor.rotationY = d.FloatInRange("rotationY", decor.rotationY, -LevelFields::kMaxAngle,
                                         LevelFields::kMaxAngle, "degrees");
        context.level.decor.push_back(decor);
    });
}

void DecorLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    for (const DecorData& d : level.decor) {
        GameObject* go = nullptr;
        if (d.kind == "tree") {
            go = ModelKit::Tree(context.map);
        } else {
            go = LevelPieces::Slab("Rock", {0.9f, 0.6f, 0.8f},
                                   ModelKit::ResourceColor(ModelKit::ResourceLook::Stone), context.map);
        }
        go->transform().SetPosition(d.position);
        go->transform().SetEulerAngles({0, d.rotationY, 0});
        // Multiplies the scale the model came with instead of replacing it, which keeps its own
        // proportions.
        go->transform().SetLocalScale(go->transform().LocalScale() * d.scale);
        GameObject* body = GameObject::Create("Obstacle", go);
        body->SetLayer(Layers::NameToLayer("Obstacle"));
        auto* capsule = body->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.45f);
        capsule->SetHeight(2.0f);
        // A capsule 2 high with its centre at 1 spans 0 to 2 in the model's local space, so its
        // lower end sits at the model's origin.
        body->transform().SetLocalPosition({0, 1.0f, 0});
    }
}

}  // namespace fl
