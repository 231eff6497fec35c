#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "game/core/contracts/ResourceCost.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class ArrowTower;
class BattleLabelAnimationUi;
class CapturedEnvironment;
class DragHighlight;
class EnemyCastle;
class GameObject;
class GroupOfEnemies;
class HealthBarUi;
class JsonReader;
class MeshArrow;
struct TemplateSettings;

// The battle's templates: the command arrow, health bars, enemy groups, towers, the castle and the
// captured places, with the tunable values of content/templates.json (Templates::Settings()).
class BattleTemplates {
  public:
    // Reads "commandArrow", "healthBar" and "arrowTower" of content/templates.json into `settings`.
    static void ReadSettings(const JsonReader& root, TemplateSettings& settings);

    static MeshArrow* MakeCommandArrow(GameObject* parent = nullptr);
    // The ring on the ground under a drag target, `radius` round the parent's origin: green while a
    // release would send, red while it would not.
    static DragHighlight* MakeDragRing(GameObject* parent, float radius);
    // A bar `height` above the owner's origin that follows the owner's Health (on the owner or above).
    static HealthBarUi* MakeHealthBar(GameObject* owner, float height);
    // The group at the fighters' centre with its fighters at the given world positions, facing south,
    // and its level label.
    static GroupOfEnemies* MakeEnemyGroup(int level,
                                          const std::vector<std::pair<UnitType, glm::vec3>>& fighters,
                                          GameObject* parent);
    // A tower of either side with its range ring, level label and health bar; arrows are the archers'.
    static ArrowTower* MakeArrowTower(bool isNpc, int level, float detectionRadius,
                                      std::vector<ResourceCost> reward, GameObject* parent);
    // The enemy's castle, which turns to the player's look when the level is won.
    static EnemyCastle* MakeEnemyCastle(GameObject* parent);
    static CapturedEnvironment* MakeCapturedPlace(GameObject* parent);
    // The crossed-swords marker over a fight, hopping while it is active.
    static BattleLabelAnimationUi* MakeBattleMarker(GameObject* parent);
};

}  // namespace fl
