/*
 * Turns tower entries of the level JSON into TowerData, and later turns that data into tower
 * objects. Enemy and player towers share one reader and one builder: a non-null stage marks an
 * enemy tower while reading, the isNpc flag while building. Reading appends to the stage's or the
 * level's list, and the matching build call walks that list, so reading has to come first.
 */
#include "game/environments/ArrowTowersLevelKind.h"

#include <optional>

#include "game/content/BattleTemplates.h"
#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"
#include "game/environments/ArrowTower.h"

namespace fl {

namespace {

std::optional<TowerData> ReadTower(const JsonReader& t, const StageData* stage, LevelReadContext& context) {
    if (stage) {
        t.AllowOnly({"position", "level", "radius", "reward"});
    } else {
        t.AllowOnly({"position", "level", "radius"});  // a player's tower drops nothing
    }
    TowerData tower;
    auto position = LevelFields::ReadPoint(t, "position");
    if (!position) return std::nullopt;
    tower.position = *position;
    // The stage check runs just for an enemy tower that already stands on the ground. Neither
    // result drops the tower; a missing position does, by the return above.
    if (LevelFields::CheckOnGround(t, "position", tower.position, context.level) && stage)
        LevelFields::CheckInStage(t, "position", tower.position, *stage, context.level);
    tower.level = t.IntInRange("level", tower.level, 0, LevelFields::kMaxLevel, "a level");
    const float radius = t.Float("radius", tower.radius);
    // With the limit of 30, a radius of 30 is taken while 0 and 30.5 are reported. A refused
    // radius leaves the default in place and the tower is still returned, so reading goes on to
    // its reward.
    if (radius > 0 && radius <= ArrowTowersLevelKind::kMaxTowerRadius) {
        tower.radius = radius;
    } else {
        t.Problem("radius", "expected a radius above 0 and at most " +
                                LevelFields::Number(ArrowTowersLevelKind::kMaxTowerRadius) + ", found " +
                                LevelFields::Number(radius));
    }
    if (stage) tower.reward = LevelFields::ReadRewards(t, "reward", context.resources);
    return tower;
}

void BuildTower(const TowerData& t, bool isNpc, GameObject* parent) {
    ArrowTower* tower = BattleTemplates::MakeArrowTower(
        isNpc, t.level, t.radius, isNpc ? LevelPieces::Costs(t.reward) : std::vector<ResourceCost>{}, parent);
    // Set after parenting, and skipped when no tower was made.
    if (tower) tower->transform().SetPosition(t.position);
}

}  // namespace

void ArrowTowersLevelKind::ReadEnemy(const JsonReader& stage, StageData& data, LevelReadContext& context) {
    stage.ForEach("towers", [&](const JsonReader& t) {
        if (auto tower = ReadTower(t, &data, context)) data.towers.push_back(*tower);
    });
}

void ArrowTowersLevelKind::BuildEnemy(const StageData& stage, GameObject* stageObject) {
    for (const TowerData& t : stage.towers)
        BuildTower(t, true, stageObject);
}

void ArrowTowersLevelKind::ReadPlayer(const JsonReader& root, LevelReadContext& context) {
    root.ForEach("playerTowers", [&](const JsonReader& t) {
        if (auto tower = ReadTower(t, nullptr, context)) context.level.playerTowers.push_back(*tower);
    });
}

void ArrowTowersLevelKind::BuildPlayer(const LevelData& level, LevelBuildContext& context) {
    for (const TowerData& t : level.playerTowers)
        BuildTower(t, false, context.map);
}

}  // namespace fl
