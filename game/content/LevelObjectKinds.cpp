/*
 * Holds the two tables that tie a JSON field to the functions reading and building it, one for the
 * level's own fields and one for what stands in a stage. LevelFile::Load walks Level() to fill a
 * level, and the key lists derived from the tables tell it which fields to accept. A field added
 * to a table is therefore accepted and read without a second list to keep in step.
 */
#include "game/content/LevelObjectKinds.h"

#include "game/environments/ArrowTowersLevelKind.h"
#include "game/environments/BuildingsLevelKind.h"
#include "game/environments/ResourceBoxesLevelKind.h"
#include "game/environments/ResourceHubsLevelKind.h"
#include "game/environments/ResourcePacksLevelKind.h"
#include "game/map/CameraLevelKind.h"
#include "game/map/CapturedPlacesLevelKind.h"
#include "game/map/DecorLevelKind.h"
#include "game/map/EnemyCastleLevelKind.h"
#include "game/map/EnemyGroupsLevelKind.h"
#include "game/map/FrontLineLevelKind.h"
#include "game/map/GroundLevelKind.h"
#include "game/map/HexGroundLevelKind.h"
#include "game/map/LevelGoalsLevelKind.h"
#include "game/map/RegionsLevelKind.h"
#include "game/map/StagesLevelKind.h"
#include "game/tutorial/TutorialLevelKind.h"

namespace fl {

// Built on the first call and shared after that, so the reference stays good for the rest of the
// program. Moving a row changes the order of both reading and building. "hint" has a reader but
// builds nothing under its own row; it still needs a row, as a field without one is reported as
// unknown.
const std::vector<LevelObjectKind>& LevelObjectKinds::Level() {
    // The ground first: every other kind checks its points against it.
    static const std::vector<LevelObjectKind> kinds{
        {"ground", &GroundLevelKind::Read, &GroundLevelKind::Build},
        {"camera", &CameraLevelKind::Read, &CameraLevelKind::Build},
        {"stages", &StagesLevelKind::Read, &StagesLevelKind::Build},
        // After the stages: a stage's land takes the tiles on it.
        {"hexGround", &HexGroundLevelKind::Read, &HexGroundLevelKind::Build},
        {"frontLine", &FrontLineLevelKind::Read, &FrontLineLevelKind::Build},
        {"resourcePacks", &ResourcePacksLevelKind::Read, &ResourcePacksLevelKind::Build},
        {"buildings", &BuildingsLevelKind::Read, &BuildingsLevelKind::Build},
        {"hubs", &ResourceHubsLevelKind::Read, &ResourceHubsLevelKind::Build},
        {"regions", &RegionsLevelKind::Read, &RegionsLevelKind::Build},
        {"playerTowers", &ArrowTowersLevelKind::ReadPlayer, &ArrowTowersLevelKind::BuildPlayer},
        {"capturedPlaces", &CapturedPlacesLevelKind::Read, &CapturedPlacesLevelKind::Build},
        {"castle", &EnemyCastleLevelKind::Read, &EnemyCastleLevelKind::Build},
        {"decor", &DecorLevelKind::Read, &DecorLevelKind::Build},
        {"tutorial", &TutorialLevelKind::Read, &TutorialLevelKind::Build},
        {"hint", &LevelGoalsLevelKind::ReadHint, &LevelGoalsLevelKind::BuildNothing},
        {"stars", &LevelGoalsLevelKind::ReadStars, &LevelGoalsLevelKind::Build},
    };
    return kinds;
}

// These keys belong inside a stage's object, not at the level's root, and their readers get the
// StageData to fill. ArrowTowersLevelKind serves both tables, with separate functions for the
// player's towers and the enemy's.
const std::vector<StageObjectKind>& LevelObjectKinds::InStage() {
    static const std::vector<StageObjectKind> kinds{
        {"boxes", &ResourceBoxesLevelKind::Read, &ResourceBoxesLevelKind::Build},
        {"enemyGroups", &EnemyGroupsLevelKind::Read, &EnemyGroupsLevelKind::Build},
        {"towers", &ArrowTowersLevelKind::ReadEnemy, &ArrowTowersLevelKind::BuildEnemy},
    };
    return kinds;
}

// The pointers lead to string literals, so they outlive the returned vector. The copy is the
// caller's own: LevelFile::Load appends "designedTime" to it.
std::vector<const char*> LevelObjectKinds::LevelKeys() {
    std::vector<const char*> keys;
    for (const LevelObjectKind& kind : Level())
        keys.push_back(kind.key);
    return keys;
}

std::vector<const char*> LevelObjectKinds::StageKeys() {
    std::vector<const char*> keys;
    for (const StageObjectKind& kind : InStage())
        keys.push_back(kind.key);
    return keys;
}

}  // namespace fl
