/*
 * Reads the optional castle position and, if the level has one, builds the castle there, turns it
 * and hands it to the level setup.
 */
#include "game/map/EnemyCastleLevelKind.h"

#include "game/content/BattleTemplates.h"
#include "game/content/LevelFields.h"
#include "game/map/EnemyCastle.h"

namespace fl {

void EnemyCastleLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    if (!root.Has("castle")) return;
    LevelData& level = context.level;
    level.castle = root.Vec3("castle", level.castle);
    level.hasCastle = true;
    // The result is not used here: a position off the ground is still stored and the castle still
    // gets built.
    LevelFields::CheckOnGround(root, "castle", level.castle, level);
}

void EnemyCastleLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    if (!level.hasCastle) return;
    EnemyCastle* castle = BattleTemplates::MakeEnemyCastle(context.map);
    castle->transform().SetPosition(level.castle);
    castle->transform().SetEulerAngles({0, 180, 0});  // its gate towards the player
    context.setup.enemyCastle = castle;
}

}  // namespace fl
