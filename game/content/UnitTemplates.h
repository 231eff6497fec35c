#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "game/base/JsonReader.h"
#include "game/content/UnitTemplateSettings.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class ArrowProjectile;
class GameObject;
class SquadUi;
class Unit;

// The unit templates: fighters of both sides, the arrow they shoot and the squad label, built with the
// values of content/templates.json.
class UnitTemplates {
  public:
    // Reads "units", "arrow" and "squadLabel" of a templates file into `settings`; bad values are
    // reported and keep their defaults.
    static void ReadSettings(const JsonReader& root, UnitTemplateSettings& settings);

    // A ready, active unit of the kind and side: model and animator with its event proxy, a body on the
    // side's layer, nav agent, avoidance, health. Null (logged) for a kind that has no template yet.
    static Unit* MakeUnit(fl::UnitType type, bool isNpc, GameObject* parent = nullptr);
    // A unit of the human player, made from the template the players list gives player 1 for the kind:
    // the list says what a barracks or a level start makes. Kinds the list has no template field for
    // (spear warriors, heavy knights) and rigs without a list are made by kind. Null (logged) when the
    // list's template names none.
    static Unit* MakePlayerUnit(fl::UnitType type, GameObject* parent = nullptr);
    // The kind a template of the players list makes ("player_archer": Archer); none for a name that
    // names no template.
    static std::optional<fl::UnitType> TemplateKind(const std::string& templateName);
    static ArrowProjectile* MakeArrow(const glm::vec3& position);
    static SquadUi* MakeSquadUi(GameObject* parent = nullptr);
    // The display name of the player's template called `templateName` ("player_archer").
    static std::string TemplateLabel(const std::string& templateName);
};

}  // namespace fl
