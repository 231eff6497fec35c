#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/base/ContentReport.h"
#include "game/content/TemplateSettings.h"
#include "game/core/contracts/ResourceCost.h"
#include "game/environments/ResourceKind.h"

namespace fl {

class GameObject;

// The object templates: factories that build a ready object (model, colliders, components) with the
// tunable values of content/templates.json.
class Templates {
  public:
    static std::filesystem::path DefaultFile();  // content/templates.json
    // Reads a templates file; a bad value is reported with the file and JSON pointer and keeps its default.
    static TemplateSettings Read(const std::filesystem::path& file, ContentReport& report);
    // The values in use: read from DefaultFile() on first use (problems go to the log) unless set.
    static const TemplateSettings& Settings();
    static void SetSettings(TemplateSettings settings);
    static void ResetSettings();  // back to reading DefaultFile() on next use

    // "WoodPickup" for the kind named "wood": the pick-up's object name.
    static std::string ResourcePickupName(const ResourceKind& kind);
    // A pick-up of the kind on the "Resources" layer, with its tap collider and its kind's look.
    static GameObject* MakeResourcePickup(const ResourceKind& kind, GameObject* parent = nullptr);
    // The same for a kind known to ResourcesManager; null for an unknown id.
    static GameObject* MakeResourcePickup(int id, GameObject* parent = nullptr);
    static GameObject* MakeResourcePack(std::vector<ResourceCost> rewards, GameObject* parent = nullptr);
    // An enemy box on the "Enemy" layer with a snapping point in front; its hit points are the level's
    // when given (above 0), else the settings'.
    static GameObject* MakeResourceBox(std::vector<ResourceCost> reward,
                                       std::optional<int> health = std::nullopt,
                                       GameObject* parent = nullptr);
};

}  // namespace fl
