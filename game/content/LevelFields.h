#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/base/JsonReader.h"
#include "game/content/LevelData.h"

namespace fl {

// Readings and checks the level object kinds share: points on the ground or in a stage, rewards, unit
// kinds and counts. Each reports its problem at the field it read and gives nothing (or the default).
class LevelFields {
  public:
    // Sane bounds for single numbers: far beyond what a level needs, far from overflowing when added
    // up. Levels stay far above the tables' rows (15 today) so that tuning the tables never needs the
    // files changed.
    // A reward stays within the prices it pays for: a few of the dearest upgrades (2004 coins).
    static constexpr int kMaxReward = 10000;
    static constexpr float kMaxSize = 1000.0f;   // metres: a stage's depth or width, the spots' spacing
    static constexpr float kMaxAngle = 3600.0f;  // degrees, either way
    static constexpr int kMaxLevel = 100;

    // "1.5" for 1.5f, "2" for 2.0f: numbers as a designer wrote them.
    static std::string Number(float v);
    static std::string KindNames(const std::vector<UnitType>& kinds);
    static std::string Names(const std::set<std::string>& names);

    // {"wood": 10, "coin": 5} in the order written, which is the order they are granted; `known` empty
    // accepts any resource name.
    static std::vector<RewardData> ReadRewards(const JsonReader& owner, const std::string& key,
                                               const std::set<std::string>& known);
    // A kind written by its name; Worker only where workers belong (a spot), General never.
    static std::optional<UnitType> ReadKind(const JsonReader& at, const std::string& key,
                                            const std::string& text, bool workers);
    static std::optional<UnitType> ReadKindField(const JsonReader& r, bool workers);
    // ["Archer", "Warrior"]: at least one kind, each once; `fallback` when the list is missing or holds
    // no kind it can use (reported), naming what the owner takes instead.
    static std::vector<UnitType> ReadKindList(const JsonReader& owner, const std::string& key, bool workers,
                                              std::vector<UnitType> fallback,
                                              const std::string& fallbackMeans);
    // [{ "kind": "Warrior", "count": 3 }, …]; entries with a problem are left out.
    static std::vector<UnitCountData> ReadUnitCounts(const JsonReader& owner, const std::string& key,
                                                     bool workers, int maxCount);
    // A required point; none when it is missing or malformed (reported either way).
    static std::optional<glm::vec3> ReadPoint(const JsonReader& r, const std::string& key);
    static bool CheckOnGround(const JsonReader& r, const std::string& key, glm::vec3 p,
                              const LevelData& level);
    // An enemy outside its stage's band would be fought from the wrong line, or stand in another
    // stage's land.
    static void CheckInStage(const JsonReader& r, const std::string& key, glm::vec3 p, const StageData& stage,
                             const LevelData& level);
};

}  // namespace fl
