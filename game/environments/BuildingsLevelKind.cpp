/*
 * Reads the level's building entries, checks them against the spots already read, and later
 * creates the buildings that passed. An entry that fails a check on kind, position, spot or
 * duplicates is left out while reading goes on with the next one; a bad production time just falls
 * back to the default. The spot's id is the link between both halves: Read looks it up in the
 * front line data, Build among the spot objects under the map.
 */
#include "game/environments/BuildingsLevelKind.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/content/EconomyTemplates.h"
#include "game/content/LevelFields.h"
#include "game/environments/UnitSpot.h"

namespace fl {

namespace {

std::optional<BuildingKind> ParseBuildingKind(const std::string& text) {
    // Compares with the names from BuildingKindName, so the spelling must match exactly. A new
    // kind has to be added to this list as well, or its text is refused as unknown.
    for (BuildingKind k : {BuildingKind::Barracks, BuildingKind::Archery, BuildingKind::ArmoredKnightBarracks,
                           BuildingKind::WorkerHome})
        if (text == BuildingKindName(k)) return k;
    return std::nullopt;
}

// What each kind of building puts on its spot.
UnitType ProducedKind(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Archery:
            return UnitType::Archer;
        case BuildingKind::ArmoredKnightBarracks:
            return UnitType::ArmoredKnight;
        case BuildingKind::WorkerHome:
            return UnitType::Worker;
        // Barracks lands here, and so would a kind added without its own case, which would then be
        // matched against spots as a producer of warriors.
        default:
            return UnitType::Warrior;
    }
}

}  // namespace

void BuildingsLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    root.ForEach("buildings", [&](const JsonReader& b) {
        b.AllowOnly({"kind", "level", "position", "rotationY", "spot", "builtByDefault", "timeToProduce"});
        BuildingData building;
        const std::string kindText = b.String("kind", "", true);
        auto kind = ParseBuildingKind(kindText);
        if (!kind) {
            if (b.HasText("kind"))
                b.Problem("kind",
                          "unknown building \"" + kindText +
                              "\"; expected one of Barracks, Archery, ArmoredKnightBarracks, WorkerHome");
            return;
        }
        building.kind = *kind;
        building.level = b.IntInRange("level", building.level, 1, kMaxBuildingLevel, "a building level");
        auto position = LevelFields::ReadPoint(b, "position");
        // Unlike a tower, a building off the ground is dropped altogether.
        if (!position || !LevelFields::CheckOnGround(b, "position", *position, level)) return;
        building.position = *position;
        building.rotationY = b.Float("rotationY", building.rotationY);
        building.builtByDefault = b.Bool("builtByDefault", building.builtByDefault);
        const float time = b.Float("timeToProduce", building.timeToProduce);
        // Both ends are allowed: 0.5 and 600 pass, while 0.4 is reported and the building keeps
        // its default time.
        if (std::isfinite(time) && time >= 0.5f && time <= 600.0f) {
            building.timeToProduce = time;
        } else {
            b.Problem("timeToProduce",
                      "expected seconds from 0.5 to 600, found " + LevelFields::Number(time));
        }
        building.spot = b.String("spot", "", true);
        // Points into the front line's list, which stays unchanged here; just the list of
        // buildings grows. If two spots had the same id, the later one would be taken.
        const SpotData* spot = nullptr;
        for (const SpotData& s : level.frontLine.spots)
            if (s.id == building.spot) spot = &s;
        if (!spot) {
            if (b.HasText("spot"))
                b.Problem("spot",
                          "expected the id of a spot of frontLine.spots, found \"" + building.spot + "\"");
            return;
        }
        const UnitType produced = ProducedKind(building.kind);
        // The spot must accept what the building produces: an Archery tied to a spot that lists
        // just Warrior is refused, because it produces Archer.
        if (std::find(spot->unitsTypes.begin(), spot->unitsTypes.end(), produced) == spot->unitsTypes.end()) {
            b.Problem("spot", "spot \"" + spot->id + "\" does not take " +
                                  std::string(UnitTypeName(produced)) + " (it takes " +
                                  LevelFields::KindNames(spot->unitsTypes) + ")");
            return;
        }
        // Compares with accepted buildings alone. Of two valid Archery entries of level 2 the
        // first stays and the second is reported, but an entry refused earlier does not block a
        // later one.
        for (const BuildingData& other : level.buildings)
            if (other.kind == building.kind && other.level == building.level) {
                // The save keeps one record per kind and level: two such buildings would share it.
                b.Problem("level", "a " + kindText + " of level " + std::to_string(building.level) +
                                       " is there already");
                return;
            }
        level.buildings.push_back(building);
    });
}

// Buildings stand in the player's base, below the map, each tied to its spot by the spot's id.
void BuildingsLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    for (const BuildingData& b : level.buildings) {
        // The spot objects must already be under the map, named by their ids. When none matches,
        // the building is still made, with a null spot.
        UnitSpot* spot = nullptr;
        for (UnitSpot* s : context.map->GetComponentsInChildren<UnitSpot>(true))
            if (s->gameObject()->Name() == b.spot) spot = s;
        EconomyTemplates::MakeBuilding(b, spot, context.map);
    }
}

}  // namespace fl
