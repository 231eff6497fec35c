#include "game/map/StagesLevelKind.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "game/content/LevelFields.h"
#include "game/content/LevelObjectKinds.h"
#include "game/content/LevelPieces.h"
#include "game/map/MapStage.h"

namespace fl {

namespace {

// Pale sand: lighter than the grass, so the two stay apart for red-green colour blindness too (an ochre
// of the grass's own lightness all but merges with it).
const glm::vec4 kEnemyGround = Material::Hex("#E6D7AE");
// Dark, so the front line reads against the grass on one side and the pale sand on the other.
const glm::vec4 kStageLine = Material::Hex("#4A4038");

StageData ReadStage(const JsonReader& s, LevelReadContext& context) {
    std::vector<const char*> allowed{"number", "line", "depth", "width"};
    for (const char* key : LevelObjectKinds::StageKeys())
        allowed.push_back(key);
    s.AllowOnly(allowed);
    StageData stage;
    stage.number = s.IntInRange("number", static_cast<int>(context.level.stages.size()) + 1, 1, 100000,
                                "a stage number");
    stage.line = s.Vec3("line", stage.line, true);
    stage.depth = s.Float("depth", stage.depth);
    stage.width = s.FloatInRange("width", stage.width, 0.0f, LevelFields::kMaxSize, "a width");
    if (stage.depth > LevelFields::kMaxSize) {
        s.Problem("depth", "expected a depth of at most " + LevelFields::Number(LevelFields::kMaxSize) +
                               ", found " + LevelFields::Number(stage.depth));
        stage.depth = 10.0f;
    }
    if (stage.depth <= 0) {
        s.Problem("depth", "expected a depth above 0");
        stage.depth = 10.0f;
    }
    for (const StageObjectKind& kind : LevelObjectKinds::InStage())
        kind.read(s, stage, context);
    return stage;
}

}  // namespace

void StagesLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    root.ForEach(
        "stages", [&](const JsonReader& s) { level.stages.push_back(ReadStage(s, context)); }, true);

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
}

void StagesLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    const float mapWidth = level.groundX.y - level.groundX.x;
    const float mapCentreX = (level.groundX.x + level.groundX.y) * 0.5f;
    for (const StageData& data : level.stages) {
        GameObject* stageObject =
            LevelPieces::Marker("Stage" + std::to_string(data.number), data.line, context.map);
        const float width = data.width > 0 ? data.width : mapWidth;
        const float x = data.width > 0 ? data.line.x : mapCentreX;

        GameObject* line = LevelPieces::Slab("StageLine", {width, 0.04f, 0.18f}, kStageLine, stageObject);
        line->transform().SetPosition({x, 0.03f, data.line.z});

        // The territory's pivot is its far edge: shrinking its depth makes it recede from the player.
        GameObject* territory = GameObject::Create("Territory", stageObject);
        territory->transform().SetPosition({x, 0, data.line.z + data.depth});
        territory->transform().SetLocalScale({1, 1, data.depth});
        // On a hex ground the tiles' owners show the land: no paint over them.
        if (!level.hexGround) {
            GameObject* paint = LevelPieces::Slab("Paint", {width, 0.02f, 1}, kEnemyGround, territory);
            paint->transform().SetLocalPosition({0, 0.09f, -0.5f});
        }

        MapStage* stage = stageObject->AddComponent<MapStage>();
        stage->Configure(data.number, line, territory, data.depth);
        context.setup.stages.emplace_back(stage);
        // Everything below the stage's object that fights is the stage's enemy: it gathers them itself.
        for (const StageObjectKind& kind : LevelObjectKinds::InStage())
            kind.build(data, stageObject);
    }
}

}  // namespace fl
