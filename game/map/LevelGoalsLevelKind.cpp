/*
 * Carries a level's star goals and opening hint from its JSON into the level data, and from there
 * onto one component under the map. The readers fill context.level.goals and Build looks only at
 * the finished level data, so reading comes first. The designed time must already be in the level
 * data when ReadStars runs.
 */
#include "game/map/LevelGoalsLevelKind.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/content/LevelFields.h"
#include "game/map/LevelGoals.h"
#include "game/tutorial/LevelHint.h"

namespace fl {

namespace {
constexpr size_t kMaxHintLength = 200;
}

void LevelGoalsLevelKind::ReadStars(const JsonReader& root, LevelReadContext& context) {
    LevelGoalsData& goals = context.level.goals;
    // Set before the early return, so a level without "stars" still takes its designed time as the
    // limit.
    goals.starSeconds = context.level.designedTime;
    auto stars = root.Child("stars");
    if (!stars) return;
    stars->AllowOnly({"unitsLost", "seconds"});
    goals.starUnitsLost = stars->IntInRange("unitsLost", goals.starUnitsLost, 0, 10000, "a count of units");
    goals.starSeconds = stars->FloatInRange("seconds", goals.starSeconds, 10.0f, 36000.0f, "seconds");
}

void LevelGoalsLevelKind::ReadHint(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    auto hint = root.Child("hint");
    if (!hint) return;
    hint->AllowOnly({"text", "at"});
    std::string text = hint->String("text", "", true);
    if (text.size() > kMaxHintLength) {
        hint->Problem("text", "expected a hint of at most " + std::to_string(kMaxHintLength) + " bytes");
        text.resize(kMaxHintLength);
    }
    auto at = LevelFields::ReadPoint(*hint, "at");
    // Text and point are stored together or not at all: without a point on the ground the goals
    // keep no new hint.
    if (!at || !LevelFields::CheckOnGround(*hint, "at", *at, level)) return;
    level.goals.hint = text;
    level.goals.hintAt = *at;
}

void LevelGoalsLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    auto* goals = GameObject::Create("LevelGoals", context.map)->AddComponent<LevelGoals>();
    goals->StarUnitsLost = level.goals.starUnitsLost;
    // Rounded to whole seconds, so 90.5 becomes 91; zero or less falls back to the designed time.
    goals->StarSeconds = static_cast<int>(
        std::lround(level.goals.starSeconds > 0 ? level.goals.starSeconds : level.designedTime));
    goals->Hint = level.goals.hint;
    goals->HintAt = level.goals.hintAt;
    if (!level.goals.hint.empty())
        goals->gameObject()->AddComponent<LevelHint>()->Configure(level.goals.hint, level.goals.hintAt);
}

}  // namespace fl
