#include "game/content/LevelFile.h"

#include <algorithm>

#include "engine/platform/DataFolder.h"
#include "game/content/JsonReader.h"

namespace fl {

namespace {

std::vector<RewardData> ReadRewards(const JsonReader& owner, const std::string& key,
                                    const std::set<std::string>& known) {
    std::vector<RewardData> out;
    auto node = owner.Child(key);
    if (!node) return out;
    // {"wood": 10, "coin": 5}: keys in the order written, which is the order they are granted.
    node->ForEachField([&](const std::string& name, const JsonReader& parent) {
        int amount = parent.Int(name, 0, true);
        if (amount < 0) {
            parent.Problem(name, "expected an amount of 0 or more");
            return;
        }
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

}  // namespace

std::filesystem::path LevelFile::PathFor(const std::string& sceneName) {
    return DataFolder::ContentPath() / "levels" / (sceneName + ".json");
}

std::optional<LevelData> LevelFile::Load(const std::filesystem::path& file, ContentReport& report,
                                         const std::set<std::string>& known) {
    auto json = JsonReader::Parse(file, report);
    if (!json) return std::nullopt;
    JsonReader root(*json, file.string(), "", report);
    if (!root.IsObject()) {
        root.Problem("", "expected a level object");
        return std::nullopt;
    }
    root.AllowOnly({"ground", "camera", "frontLine", "stages", "castle", "resourcePacks", "decor"});
    LevelData level;
    level.sceneName = file.stem().string();

    if (auto ground = root.Child("ground", true)) {
        ground->AllowOnly({"x", "z"});
        level.groundX = ground->Vec2("x", level.groundX, true);
        level.groundZ = ground->Vec2("z", level.groundZ, true);
        if (level.groundX.x >= level.groundX.y)
            ground->Problem("x", "expected [west, east] with west < east");
        if (level.groundZ.x >= level.groundZ.y)
            ground->Problem("z", "expected [south, north] with south < north");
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
        f.rotationY = line->Float("rotationY", f.rotationY);
        f.distanceBetweenSpots = line->Float("distanceBetweenSpots", f.distanceBetweenSpots);
        line->ForEach("spots", [&](const JsonReader& s) {
            s.AllowOnly({"id", "position", "moveWithFrontLine"});
            SpotData spot;
            spot.id = s.String("id", "spot" + std::to_string(f.spots.size() + 1));
            spot.position = s.Vec3("position", f.center);
            spot.moveWithFrontLine = s.Bool("moveWithFrontLine", true);
            f.spots.push_back(spot);
        });
    }

    root.ForEach(
        "stages",
        [&](const JsonReader& s) {
            s.AllowOnly({"number", "line", "depth", "width", "boxes"});
            StageData stage;
            stage.number = s.Int("number", static_cast<int>(level.stages.size()) + 1);
            stage.line = s.Vec3("line", stage.line, true);
            stage.depth = s.Float("depth", stage.depth);
            stage.width = s.Float("width", stage.width);
            if (stage.depth <= 0) {
                s.Problem("depth", "expected a depth above 0");
                stage.depth = 10.0f;
            }
            s.ForEach("boxes", [&](const JsonReader& b) {
                b.AllowOnly({"position", "rotationY", "health", "reward"});
                BoxData box;
                box.position = b.Vec3("position", box.position, true);
                box.rotationY = b.Float("rotationY", box.rotationY);
                box.health = b.Int("health", box.health);
                if (box.health <= 0) {
                    b.Problem("health", "expected health above 0");
                    box.health = 6;
                }
                box.reward = ReadRewards(b, "reward", known);
                stage.boxes.push_back(box);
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
    }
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
        decor.scale = d.Float("scale", decor.scale);
        decor.rotationY = d.Float("rotationY", decor.rotationY);
        level.decor.push_back(decor);
    });
    return level;
}

}  // namespace fl
