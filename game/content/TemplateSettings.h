#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "game/content/UnitTemplateSettings.h"
#include "game/environments/ResourceThrowSettings.h"

namespace fl {

// The tunable values of the object templates, as content/templates.json gives them.
struct TemplateSettings {
    struct Pickup {
        float ColliderRadius = 0.85f;  // what the tap's sphere cast finds: well outside the drawing
        float LookScale = 2.5f;        // the piece's model, drawn this much larger than its kit size
        float SpinPeriod = 2.0f;       // seconds per turn once it has landed
        std::shared_ptr<const ResourceThrowSettings> Throw = std::make_shared<const ResourceThrowSettings>();
    };
    struct Pack {
        float ColliderRadius = 0.6f;
        float SpinPeriod = 4.0f;
    };
    struct Box {
        int Health = 30;
        float DelayBeforeDestruction = 0.0f;
        glm::vec3 ColliderSize{0.9f, 0.8f, 0.9f};
        glm::vec3 SnappingPoint{0.0f, 0.0f, 1.0f};  // where sent fighters gather, from the box's origin
    };
    Pickup ResourcePickup;
    Pack ResourcePack;
    Box ResourceBox;
    UnitTemplateSettings Units;

    // The battle's pieces: the command arrow, health bars, towers.
    struct Arrow {
        float VerticalOffset = 0.25f;  // lift above the ground points
        glm::vec4 SuccessColor{0.36f, 0.83f, 0.35f, 0.9f};
        glm::vec4 FailureColor{0.78f, 0.35f, 0.3f, 0.82f};
    };
    struct Bar {
        float TimeToHide = 5.0f;       // quiet seconds after the last hit before the bar fades out
        glm::vec2 Size{84.0f, 13.0f};  // canvas units at the reference distance: about a fighter wide
        glm::vec4 FillColor{0.42f, 0.85f, 0.32f, 1.0f};
        glm::vec4 BackColor{0.08f, 0.08f, 0.1f, 0.75f};
    };
    struct TowerLook {
        float HealthBarHeight = 4.4f;
        glm::vec4 RangeColor{0.88f, 0.38f, 0.24f, 0.85f};        // the ring of an enemy tower
        glm::vec4 PlayerRangeColor{0.24f, 0.48f, 0.88f, 0.85f};  // and of one of the player's
    };
    Arrow CommandArrow;
    Bar HealthBar;
    TowerLook ArrowTower;
};

}  // namespace fl
