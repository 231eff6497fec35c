/*
 * Turns a stage's "boxes" entries into BoxData while the level is read, then into crates under the
 * stage object when it is built. Bad values are reported during reading, so Build takes the data
 * as it stands.
 */
#include "game/environments/ResourceBoxesLevelKind.h"

#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"
#include "game/content/Templates.h"

namespace fl {

void ResourceBoxesLevelKind::Read(const JsonReader& stage, StageData& data, LevelReadContext& context) {
    stage.ForEach("boxes", [&](const JsonReader& b) {
        b.AllowOnly({"position", "rotationY", "health", "reward"});
        BoxData box;
        if (auto p = LevelFields::ReadPoint(b, "position")) {
            box.position = *p;
            // The stage test runs after the ground test passes, so one bad point is not reported
            // twice. A box without a readable position is still added, at BoxData's default.
            if (LevelFields::CheckOnGround(b, "position", box.position, context.level))
                LevelFields::CheckInStage(b, "position", box.position, data, context.level);
        }
        box.rotationY = b.FloatInRange("rotationY", box.rotationY, -LevelFields::kMaxAngle,
                                       LevelFields::kMaxAngle, "degrees");
        box.health = b.IntInRange("health", box.health, 1, kMaxHealth, "health");
        box.reward = LevelFields::ReadRewards(b, "reward", context.resources);
        data.boxes.push_back(box);
    });
}

void ResourceBoxesLevelKind::Build(const StageData& stage, GameObject* stageObject) {
    for (const BoxData& b : stage.boxes) {
        GameObject* box = Templates::MakeResourceBox(LevelPieces::Costs(b.reward), b.health, stageObject);
        box->transform().SetPosition(b.position);
        // Degrees about the vertical axis, so the crate stays upright.
        box->transform().SetEulerAngles({0, b.rotationY, 0});
    }
}

}  // namespace fl
