#include "game/content/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/platform/DataFolder.h"
#include "game/content/JsonReader.h"

namespace fl {

namespace {

// Sane bounds for single numbers: far beyond what a level needs, far from overflowing when added up.
constexpr int kMaxReward = 1000000;
constexpr int kMaxHealth = 1000000;
constexpr float kMaxSize = 1000.0f;   // metres: a stage's depth or width, the spots' spacing
constexpr float kMaxAngle = 3600.0f;  // degrees, either way
constexpr float kMaxDecorScale = 100.0f;

std::vector<RewardData> ReadRewards(const JsonReader& owner, const std::string& key,
                                    const std::set<std::string>& known) {
    std::vector<RewardData> out;
    auto node = owner.Child(key);
    if (!node) return out;
    // {"wood": 10, "coin": 5}: keys in the order written, which is the order they are granted.
    node->ForEachField([&](const std::string& name, const JsonReader& parent) {
        const int amount = parent.IntInRange(name, -1, 0, kMaxReward, "an amount", true);
        if (amount < 0) return;
        if (!known.empty() && !known.count(name)) {
            std::string names;
            for (auto& k : known)
                names += (names.empty() ? "" : ", ") + k;
            parent.Problem(name, "unknown resource; expected one of " + names);
            return;
        }
        out.push_back({name, amount});
    });
    return out;
}

// Sane bounds for what a level file may ask for. Levels stay far above the tables' rows (15 today) so
// that tuning the tables never needs the files changed, yet far from overflowing when added up.
constexpr int kMaxLevel = 100;
constexpr int kMaxFightersPerGroup = 40;
constexpr float kMaxTowerRadius = 30.0f;
constexpr int kMaxBuildingLevel = 3;  // the building cost table's levels
constexpr int kMaxSpotBuildings = 8;
constexpr int kMaxSpotPlaces = 12;  // the largest layout a spot has

std::string Number(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string KindNames(const std::vector<UnitType>& kinds) {
    std::string names;
    for (UnitType k : kinds)
        names += (names.empty() ? "" : ", ") + std::string(UnitTypeName(k));
    return names;
}

// A kind written by its name; Worker only where workers belong (a spot), General never.
std::optional<UnitType> ReadKind(const JsonReader& at, const std::string& key, const std::string& text,
                                 bool workers) {
    std::vector<UnitType> allowed = DefaultSpotUnitsTypes();
    if (workers) allowed.insert(allowed.begin(), UnitType::Worker);
    auto kind = ParseUnitType(text);
    if (kind && std::find(allowed.begin(), allowed.end(), *kind) != allowed.end()) return kind;
    at.Problem(key, std::string(kind ? "a kind not allowed here" : "unknown unit kind") + " \"" + text +
                        "\"; expected one of " + KindNames(allowed));
    return std::nullopt;
}

std::optional<UnitType> ReadKindField(const JsonReader& r, bool workers) {
    const std::string text = r.String("kind", "", true);  // missing or not a text: reported there
    if (!r.HasText("kind")) return std::nullopt;
    return ReadKind(r, "kind", text, workers);
}

// [{ "kind": "Warrior", "count": 3 }, …]; entries with a problem are left out.
std::vector<UnitCountData> ReadUnitCounts(const JsonReader& owner, const std::string& key, bool workers,
                                          int maxCount) {
    std::vector<UnitCountData> out;
    owner.ForEach(key, [&](const JsonReader& e) {
        e.AllowOnly({"kind", "count"});
        auto kind = ReadKindField(e, workers);
        const int count = e.IntInRange("count", -1, 0, maxCount, "a count", true);
        if (kind && count >= 0) out.push_back({*kind, count});
    });
    return out;
}

// A required point; none when it is missing or malformed (reported either way).
std::optional<glm::vec3> ReadPoint(const JsonReader& r, const std::string& key) {
    const glm::vec3 p = r.Vec3(key, glm::vec3(std::nanf("")), true);
    if (std::isnan(p.x)) return std::nullopt;
    return p;
}

bool CheckOnGround(const JsonReader& r, const std::string& key, glm::vec3 p, const LevelData& level) {
    // A ground with its edges swapped is reported already; there is nothing sound to compare against.
    if (level.groundX.x >= level.groundX.y || level.groundZ.x >= level.groundZ.y) return true;
    if (p.x >= level.groundX.x && p.x <= level.groundX.y && p.z >= level.groundZ.x && p.z <= level.groundZ.y)
        return true;
    r.Problem(key, "expected a point on the ground (x from " + Number(level.groundX.x) + " to " +
                       Number(level.groundX.y) + ", z from " + Number(level.groundZ.x) + " to " +
                       Number(level.groundZ.y) + "), found [" + Number(p.x) + ", " + Number(p.z) + "]");
    return false;
}

// An enemy outside its stage's band would be fought from the wrong line, or stand in another stage's land.
void CheckInStage(const JsonReader& r, const std::string& key, glm::vec3 p, const StageData& stage,
                  const LevelData& level) {
    float west = level.groundX.x, east = level.groundX.y;
    if (west >= east) {  // a broken ground is reported already: check the depth only
        west = std::numeric_limits<float>::lowest();
        east = std::numeric_limits<float>::max();
    }
    if (stage.width > 0) {
        west = stage.line.x - stage.width * 0.5f;
        east = stage.line.x + stage.width * 0.5f;
    }
    const float south = stage.line.z, north = stage.line.z + stage.depth;
    if (p.x >= west && p.x <= east && p.z >= south && p.z <= north) return;
    r.Problem(key, "expected a point in stage " + std::to_string(stage.number) + "'s territory (x from " +
                       Number(west) + " to " + Number(east) + ", z from " + Number(south) + " to " +
                       Number(north) + "), found [" + Number(p.x) + ", " + Number(p.z) + "]");
}

std::optional<EnemyGroupData> ReadEnemyGroup(const JsonReader& g, const StageData& stage,
                                             const LevelData& level) {
    g.AllowOnly({"position", "level", "units", "fighters"});
    EnemyGroupData group;
    group.level = g.IntInRange("level", group.level, -kMaxLevel, kMaxLevel, "a level");
    const bool byCount = g.Has("units"), byPlace = g.Has("fighters");
    if (byCount && byPlace) g.Problem("fighters", "expected either units or fighters, not both");
    if (!byCount && !byPlace) {
        g.Problem("", "expected units (kinds and counts) or fighters (each with its position)");
        return std::nullopt;
    }
    int total = 0;
    if (byCount) {
        auto centre = ReadPoint(g, "position");
        if (!centre) return std::nullopt;
        group.position = *centre;
        if (CheckOnGround(g, "position", group.position, level))
            CheckInStage(g, "position", group.position, stage, level);
        group.units = ReadUnitCounts(g, "units", false, kMaxFightersPerGroup);
        for (const UnitCountData& u : group.units)
            total += u.count;
    } else {
        if (g.Has("position"))
            g.Problem("position", "expected no position: a group of placed fighters stands where they do");
        g.ForEach("fighters", [&](const JsonReader& f) {
            f.AllowOnly({"kind", "position"});
            auto kind = ReadKindField(f, false);
            auto p = ReadPoint(f, "position");
            if (p && !CheckOnGround(f, "position", *p, level)) p.reset();
            if (kind && p) group.fighters.push_back({*kind, *p});
        });
        if (!group.fighters.empty()) {
            for (const FighterData& f : group.fighters)
                group.position += f.position;
            group.position /= static_cast<float>(group.fighters.size());
            CheckInStage(g, "fighters", group.position, stage, level);
        }
        total = static_cast<int>(group.fighters.size());
    }
    const char* key = byCount ? "units" : "fighters";
    if (total == 0) {
        g.Problem(key, "expected at least one fighter");
        return std::nullopt;
    }
    if (total > kMaxFightersPerGroup) {
        g.Problem(key, "expected at most " + std::to_string(kMaxFightersPerGroup) +
                           " fighters in a group, found " + std::to_string(total));
        return std::nullopt;
    }
    return group;
}

std::optional<TowerData> ReadTower(const JsonReader& t, bool enemy, const StageData* stage,
                                   const LevelData& level, const std::set<std::string>& known) {
    if (enemy) {
        t.AllowOnly({"position", "level", "radius", "reward"});
    } else {
        t.AllowOnly({"position", "level", "radius"});  // a player's tower drops nothing
    }
    TowerData tower;
    auto position = ReadPoint(t, "position");
    if (!position) return std::nullopt;
    tower.position = *position;
    if (CheckOnGround(t, "position", tower.position, level) && stage)
        CheckInStage(t, "position", tower.position, *stage, level);
    tower.level = t.IntInRange("level", tower.level, 0, kMaxLevel, "a level");
    const float radius = t.Float("radius", tower.radius);
    if (radius > 0 && radius <= kMaxTowerRadius) {
        tower.radius = radius;
    } else {
        t.Problem("radius", "expected a radius above 0 and at most " + Number(kMaxTowerRadius) + ", found " +
                                Number(radius));
    }
    if (enemy) tower.reward = ReadRewards(t, "reward", known);
    return tower;
}

void ReadSpotUnits(const JsonReader& s, SpotData& spot) {
    if (s.Has("unitsTypes")) {
        std::vector<UnitType> kinds;
        s.ForEach("unitsTypes", [&](const JsonReader& k) {
            auto text = k.AsString();
            if (!text) return;
            auto kind = ReadKind(k, "", *text, true);
            if (!kind) return;
            if (std::find(kinds.begin(), kinds.end(), *kind) != kinds.end()) {
                k.Problem("", "\"" + *text + "\" is listed twice");
                return;
            }
            kinds.push_back(*kind);
        });
        if (!kinds.empty()) {
            spot.unitsTypes = kinds;
        } else {
            s.Problem("unitsTypes", "expected at least one unit kind; the spot takes every fighter");
        }
    }
    int total = 0;
    s.ForEach("startUnits", [&](const JsonReader& e) {
        e.AllowOnly({"kind", "count"});
        auto kind = ReadKindField(e, true);
        const int count = e.IntInRange("count", -1, 0, kSpotPlacesAtStart, "a count", true);
        if (!kind || count < 0) return;
        if (std::find(spot.unitsTypes.begin(), spot.unitsTypes.end(), *kind) == spot.unitsTypes.end()) {
            e.Problem("kind", "expected a kind the spot accepts (" + KindNames(spot.unitsTypes) +
                                  "), found \"" + std::string(UnitTypeName(*kind)) + "\"");
            return;
        }
        total += count;
        spot.startUnits.push_back({*kind, count});
    });
    if (total > kSpotPlacesAtStart)
        s.Problem("startUnits", "expected at most " + std::to_string(kSpotPlacesAtStart) +
                                    " units in all (a spot's places before its buildings stand), found " +
                                    std::to_string(total));
}

// The capacity table and the sale of a spot's production.
void ReadSpotProduction(const JsonReader& s, SpotData& spot) {
    if (s.Has("places")) {
        std::vector<SpotPlacesData> rows;
        s.ForEach("places", [&](const JsonReader& r) {
            r.AllowOnly({"buildings", "places"});
            SpotPlacesData row;
            row.buildings = r.IntInRange("buildings", -1, 0, kMaxSpotBuildings, "a count of buildings", true);
            row.places = r.IntInRange("places", -1, 2, kMaxSpotPlaces, "a count of places", true);
            if (row.places > 0 && row.places % 2 != 0) {
                r.Problem("places", "expected an even count: a spot's layouts hold 2, 4, … " +
                                        std::to_string(kMaxSpotPlaces) + " places");
                return;
            }
            if (row.buildings < 0 || row.places < 0) return;
            for (const SpotPlacesData& other : rows)
                if (other.buildings == row.buildings) {
                    r.Problem("buildings",
                              "a row for " + std::to_string(row.buildings) + " buildings is there already");
                    return;
                }
            rows.push_back(row);
        });
        if (!rows.empty()) spot.places = rows;
    }
    spot.unitName = s.String("unitName", std::string(UnitTypeName(spot.unitsTypes.front())));
    spot.canBuyUnits = s.Bool("canBuyUnits", spot.canBuyUnits);
    spot.canGenerateWhenAllUnitsAreFree =
        s.Bool("canGenerateWhenAllUnitsAreFree", spot.canGenerateWhenAllUnitsAreFree);
}

std::optional<BuildingKind> ParseBuildingKind(const std::string& text) {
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
        default:
            return UnitType::Warrior;
    }
}

void ReadBuildings(const JsonReader& root, LevelData& level) {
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
        auto position = ReadPoint(b, "position");
        if (!position || !CheckOnGround(b, "position", *position, level)) return;
        building.position = *position;
        building.rotationY = b.Float("rotationY", building.rotationY);
        building.builtByDefault = b.Bool("builtByDefault", building.builtByDefault);
        const float time = b.Float("timeToProduce", building.timeToProduce);
        if (std::isfinite(time) && time >= 0.5f && time <= 600.0f) {
            building.timeToProduce = time;
        } else {
            b.Problem("timeToProduce", "expected seconds from 0.5 to 600, found " + Number(time));
        }
        building.spot = b.String("spot", "", true);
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
        if (std::find(spot->unitsTypes.begin(), spot->unitsTypes.end(), produced) == spot->unitsTypes.end()) {
            b.Problem("spot", "spot \"" + spot->id + "\" does not take " +
                                  std::string(UnitTypeName(produced)) + " (it takes " +
                                  KindNames(spot->unitsTypes) + ")");
            return;
        }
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

void ReadHubs(const JsonReader& root, LevelData& level, const std::set<std::string>& known) {
    root.ForEach("hubs", [&](const JsonReader& h) {
        h.AllowOnly({"resource", "kind", "objects", "cooldown", "stage"});
        HubData hub;
        hub.resource = h.String("resource", hub.resource);
        if (!known.empty() && !known.count(hub.resource)) {
            std::string names;
            for (auto& k : known)
                names += (names.empty() ? "" : ", ") + k;
            h.Problem("resource", "unknown resource \"" + hub.resource + "\"; expected one of " + names);
            return;
        }
        hub.kind = h.String("kind", hub.kind);
        if (hub.kind != "tree" && hub.kind != "rock") {
            h.Problem("kind", "expected \"tree\" or \"rock\", found \"" + hub.kind + "\"");
            hub.kind = "tree";
        }
        const float cooldown = h.Float("cooldown", hub.cooldown);
        if (std::isfinite(cooldown) && cooldown >= 0.0f && cooldown <= 600.0f) {
            hub.cooldown = cooldown;
        } else {
            h.Problem("cooldown", "expected seconds from 0 to 600, found " + Number(cooldown));
        }
        hub.stage = h.IntInRange("stage", 0, 0, static_cast<int>(level.stages.size()),
                                 "a stage number (0: the base)");
        h.ForEach(
            "objects",
            [&](const JsonReader& o) {
                o.AllowOnly({"position"});
                auto p = ReadPoint(o, "position");
                if (p && CheckOnGround(o, "position", *p, level)) hub.objects.push_back(*p);
            },
            true);
        if (hub.objects.empty()) {
            h.Problem("objects", "expected at least one harvestable object");
            return;
        }
        level.hubs.push_back(hub);
    });
}

}  // namespace

bool LevelFile::IsSceneName(const std::string& sceneName) {
    if (sceneName.empty() || sceneName.size() > 100) return false;
    return std::all_of(sceneName.begin(), sceneName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::filesystem::path LevelFile::PathFor(const std::string& sceneName) {
    return DataFolder::ContentPath() / "levels" / (sceneName + ".json");
}

int LevelFile::ObstacleCount(const LevelData& level) {
    // Everything the navmesh cuts out that the file places: trees and rocks, spots, boxes, towers (each
    // with the captured place that replaces it), the castle.
    size_t count = level.decor.size() + level.frontLine.spots.size() + level.playerTowers.size() +
                   (level.hasCastle ? 1 : 0);
    for (const StageData& stage : level.stages)
        count += stage.boxes.size() + 2 * stage.towers.size();
    return static_cast<int>(std::min<size_t>(count, std::numeric_limits<int>::max()));
}

std::optional<LevelData> LevelFile::Load(const std::filesystem::path& file, ContentReport& report,
                                         const std::set<std::string>& known) {
    // A file past the format's limits is refused with one line, not read into a level the game
    // cannot hold.
    auto json = JsonReader::Parse(file, report, kMaxFileBytes);
    if (!json) return std::nullopt;
    if (json->is_object()) {
        size_t entries = 0;
        for (const char* list : {"decor", "playerTowers", "resourcePacks", "stages"})
            if (auto it = json->find(list); it != json->end() && it->is_array()) entries += it->size();
        if (entries > static_cast<size_t>(kMaxObstacles)) {
            report.Add(file.string(), "",
                       "holds " + std::to_string(entries) + " entries in its lists, more than the " +
                           std::to_string(kMaxObstacles) +
                           " obstacles a level may have; the level is refused");
            return std::nullopt;
        }
    }
    JsonReader root(*json, file.string(), "", report);
    if (!root.IsObject()) {
        root.Problem("", "expected a level object");
        return std::nullopt;
    }
    root.AllowOnly({"ground", "camera", "frontLine", "stages", "castle", "playerTowers", "resourcePacks",
                    "decor", "buildings", "hubs", "designedTime"});
    LevelData level;
    level.sceneName = file.stem().string();
    level.designedTime = root.FloatInRange("designedTime", level.designedTime, 10.0f, 36000.0f, "seconds");

    if (auto ground = root.Child("ground", true)) {
        ground->AllowOnly({"x", "z"});
        level.groundX = ground->Vec2("x", level.groundX, true);
        level.groundZ = ground->Vec2("z", level.groundZ, true);
        if (level.groundX.x >= level.groundX.y)
            ground->Problem("x", "expected [west, east] with west < east");
        if (level.groundZ.x >= level.groundZ.y)
            ground->Problem("z", "expected [south, north] with south < north");
        // The navmesh is built over the ground: a field of planetary size would take all memory.
        const LevelData defaults;
        for (auto [key, bounds, fallback] : {std::tuple{"x", &level.groundX, defaults.groundX},
                                             std::tuple{"z", &level.groundZ, defaults.groundZ}}) {
            if (std::abs(bounds->x) <= kMaxSize && std::abs(bounds->y) <= kMaxSize) continue;
            ground->Problem(key, "expected both edges within " + Number(kMaxSize) + " of the middle");
            *bounds = fallback;
        }
    }
    if (auto camera = root.Child("camera", true)) {
        camera->AllowOnly({"playerBase", "finish"});
        level.playerBaseCamera = camera->Vec3("playerBase", level.playerBaseCamera, true);
        level.finishCamera = camera->Vec3("finish", level.finishCamera, true);
    }
    if (auto line = root.Child("frontLine", true)) {
        line->AllowOnly({"center", "rotationY", "distanceBetweenSpots", "spots"});
        FrontLineData& f = level.frontLine;
        f.center = line->Vec3("center", f.center);
        f.rotationY = line->FloatInRange("rotationY", f.rotationY, -kMaxAngle, kMaxAngle, "degrees");
        f.distanceBetweenSpots =
            line->FloatInRange("distanceBetweenSpots", f.distanceBetweenSpots, 0.0f, kMaxSize, "a distance");
        line->ForEach("spots", [&](const JsonReader& s) {
            s.AllowOnly({"id", "position", "moveWithFrontLine", "unitsTypes", "startUnits", "places",
                         "unitName", "canBuyUnits", "canGenerateWhenAllUnitsAreFree"});
            SpotData spot;
            spot.id = s.String("id", "spot" + std::to_string(f.spots.size() + 1));
            // Spots are found by id (the save's buildings name them): two with one id would share.
            if (std::any_of(f.spots.begin(), f.spots.end(),
                            [&](const SpotData& o) { return o.id == spot.id; }))
                s.Problem("id", "spot id \"" + spot.id + "\" is used twice");
            spot.position = s.Vec3("position", f.center);
            spot.moveWithFrontLine = s.Bool("moveWithFrontLine", true);
            ReadSpotUnits(s, spot);
            ReadSpotProduction(s, spot);
            f.spots.push_back(spot);
        });
    }

    root.ForEach(
        "stages",
        [&](const JsonReader& s) {
            s.AllowOnly({"number", "line", "depth", "width", "boxes", "enemyGroups", "towers"});
            StageData stage;
            stage.number = s.IntInRange("number", static_cast<int>(level.stages.size()) + 1, 1, 100000,
                                        "a stage number");
            stage.line = s.Vec3("line", stage.line, true);
            stage.depth = s.Float("depth", stage.depth);
            stage.width = s.FloatInRange("width", stage.width, 0.0f, kMaxSize, "a width");
            if (stage.depth > kMaxSize) {
                s.Problem("depth", "expected a depth of at most " + Number(kMaxSize) + ", found " +
                                       Number(stage.depth));
                stage.depth = 10.0f;
            }
            if (stage.depth <= 0) {
                s.Problem("depth", "expected a depth above 0");
                stage.depth = 10.0f;
            }
            s.ForEach("boxes", [&](const JsonReader& b) {
                b.AllowOnly({"position", "rotationY", "health", "reward"});
                BoxData box;
                if (auto p = ReadPoint(b, "position")) {
                    box.position = *p;
                    if (CheckOnGround(b, "position", box.position, level))
                        CheckInStage(b, "position", box.position, stage, level);
                }
                box.rotationY = b.FloatInRange("rotationY", box.rotationY, -kMaxAngle, kMaxAngle, "degrees");
                box.health = b.IntInRange("health", box.health, 1, kMaxHealth, "health");
                box.reward = ReadRewards(b, "reward", known);
                stage.boxes.push_back(box);
            });
            s.ForEach("enemyGroups", [&](const JsonReader& g) {
                if (auto group = ReadEnemyGroup(g, stage, level)) stage.enemyGroups.push_back(*group);
            });
            s.ForEach("towers", [&](const JsonReader& t) {
                if (auto tower = ReadTower(t, true, &stage, level, known)) stage.towers.push_back(*tower);
            });
            level.stages.push_back(stage);
        },
        true);

    // Stages are found by number: they must run 1, 2, … without gaps or repeats.
    std::vector<int> numbers;
    for (auto& s : level.stages)
        numbers.push_back(s.number);
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != static_cast<int>(i) + 1) {
            root.Problem("stages", "expected stage numbers 1 to " + std::to_string(numbers.size()) +
                                       " each once; found " + std::to_string(numbers[i]) + " in place " +
                                       std::to_string(i + 1));
            break;
        }
    }
    if (level.stages.empty()) root.Problem("stages", "expected at least one stage");

    if (root.Has("castle")) {
        level.castle = root.Vec3("castle", level.castle);
        level.hasCastle = true;
        CheckOnGround(root, "castle", level.castle, level);
    }
    root.ForEach("playerTowers", [&](const JsonReader& t) {
        if (auto tower = ReadTower(t, false, nullptr, level, known)) level.playerTowers.push_back(*tower);
    });
    root.ForEach("resourcePacks", [&](const JsonReader& p) {
        p.AllowOnly({"position", "rewards"});
        ResourcePackData pack;
        pack.position = p.Vec3("position", pack.position, true);
        pack.rewards = ReadRewards(p, "rewards", known);
        level.resourcePacks.push_back(pack);
    });
    root.ForEach("decor", [&](const JsonReader& d) {
        d.AllowOnly({"kind", "position", "scale", "rotationY"});
        DecorData decor;
        decor.kind = d.String("kind", "tree");
        if (decor.kind != "tree" && decor.kind != "rock") {
            d.Problem("kind", "expected \"tree\" or \"rock\", found \"" + decor.kind + "\"");
            decor.kind = "tree";
        }
        decor.position = d.Vec3("position", decor.position, true);
        decor.scale = d.FloatInRange("scale", decor.scale, 0.01f, kMaxDecorScale, "a scale");
        decor.rotationY = d.FloatInRange("rotationY", decor.rotationY, -kMaxAngle, kMaxAngle, "degrees");
        level.decor.push_back(decor);
    });
    ReadBuildings(root, level);
    ReadHubs(root, level, known);
    if (const int obstacles = ObstacleCount(level); obstacles > kMaxObstacles) {
        report.Add(file.string(), "",
                   "places " + std::to_string(obstacles) + " obstacles, more than the " +
                       std::to_string(kMaxObstacles) + " a level may have; the level is refused");
        return std::nullopt;
    }
    return level;
}

}  // namespace fl
