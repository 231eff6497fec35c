#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "game/content/UnitTemplateSettings.h"
#include "game/environments/ResourceThrowSettings.h"

namespace fl {

// The tunable values of the object templates, as content/templates.json gives them.
struct TemplateSettings {
    struct Pickup {
        float ColliderRadius = 0.35f;  // what the tap's sphere cast finds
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
};

}  // namespace fl
