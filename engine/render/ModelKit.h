#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace fl {

class GameObject;

// Builds the game's low-poly models out of primitives, under a parent object (or at the scene root).
// Every model stands on Y = 0 facing +Z; one map unit is about a shoulder width, a fighter 1.2 tall.
// Units carry an Animator with UnitController(); their moving parts are the child objects named in it
// ("Model", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR"). Enemy units wear a pointed helmet, the
// player's a round one, so the side reads without colour too.
class ModelKit {
  public:
    enum class Side { Player, Enemy };
    enum class UnitLook { Warrior, Knight, Archer, Worker, SpearWarrior, HeavyKnight };
    enum class BuildingLook { Barracks, Archery, KnightBarracks, WorkerHome };
    enum class ResourceLook { Wood, Coin, Stone, Iron };

    static GameObject* Unit(UnitLook look, Side side, GameObject* parent = nullptr);
    static GameObject* ArrowTower(Side side, GameObject* parent = nullptr);
    static GameObject* ResourceBox(GameObject* parent = nullptr);
    // A site is the plot with its frame before the building is bought; finished is the building itself.
    static GameObject* Building(BuildingLook look, bool finished, GameObject* parent = nullptr);
    static GameObject* Tree(GameObject* parent = nullptr);
    // Both looks are built; the one of `side` is active and the other hidden, as children "EnemyLook"
    // and "PlayerLook", so the castle can change hands at the end of a level.
    static GameObject* Castle(Side side, GameObject* parent = nullptr);
    static GameObject* ResourcePickup(ResourceLook look, GameObject* parent = nullptr);
    // The flat arrow on the ground: child "Shaft" (pivot at the tail, 2 long along +Z) with its own
    // material instance so that it can be recoloured alone.
    static GameObject* CommandArrow(GameObject* parent = nullptr);
    // A flat ground tile `size` wide (X) and deep (Z), its top at Y = 0.
    static GameObject* Ground(glm::vec2 size, const glm::vec4& color, GameObject* parent = nullptr);

    // Parameters, states and clips every unit model shares (see the header comment of Animator).
    // Events: "OnApplyDamage" at the hit of an attack, "OnAttackAnimationEnded" at its end,
    // "OnResourceStrike" at the strike of the work clip.
    static std::shared_ptr<const AnimatorController> UnitController();

    static glm::vec4 SideColor(Side side);
    static glm::vec4 ResourceColor(ResourceLook look);
    // One shared material per colour, made on first use.
    static std::shared_ptr<Material> SharedMaterial(const glm::vec4& color);
};

}  // namespace fl
