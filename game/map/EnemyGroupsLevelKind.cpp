/*
 * Reads a stage's enemy groups and turns them into fighters with positions. A group is given
 * either as kinds with counts around one point, or as fighters placed one by one. Reading checks
 * the group's size and place and drops groups that cannot be used; building has GroupFighters work
 * out the positions and passes them to the group template.
 */
#include "game/map/EnemyGroupsLevelKind.h"

#include <algorithm>
#include <optional>

#include "game/content/BattleTemplates.h"
#include "game/content/LevelFields.h"

namespace fl {

namespace {

std::optional<EnemyGroupData> ReadGroup(const JsonReader& g, const StageData& stage, const LevelData& level) {
    constexpr int kMax = EnemyGroupsLevelKind::kMaxFightersPerGroup;
    g.AllowOnly({"position", "level", "units", "fighters"});
    EnemyGroupData group;
    group.level =
        g.IntInRange("level", group.level, -LevelFields::kMaxLevel, LevelFields::kMaxLevel, "a level");
    const bool byCount = g.Has("units"), byPlace = g.Has("fighters");
    // Having both is reported, but reading goes on with the counts and ignores the placed
    // fighters.
    if (byCount && byPlace) g.Problem("fighters", "expected either units or fighters, not both");
    if (!byCount && !byPlace) {
        g.Problem("", "expected units (kinds and counts) or fighters (each with its position)");
        return std::nullopt;
    }
    int total = 0;
    if (byCount) {
        auto centre = LevelFields::ReadPoint(g, "position");
        if (!centre) return std::nullopt;
        group.position = *centre;
        // The stage check runs only for a point on the ground, so one bad position does not bring
        // two messages.
        if (LevelFields::CheckOnGround(g, "position", group.position, level))
            LevelFields::CheckInStage(g, "position", group.position, stage, level);
        group.units = LevelFields::ReadUnitCounts(g, "units", false, kMax);
        for (const UnitCountData& u : group.units)
            total += u.count;
    } else {
        if (g.Has("position"))
            g.Problem("position", "expected no position: a group of placed fighters stands where they do");
        g.ForEach("fighters", [&](const JsonReader& f) {
            f.AllowOnly({"kind", "position"});
            auto kind = LevelFields::ReadKindField(f, false);
            auto p = LevelFields::ReadPoint(f, "position");
            // A fighter off the ground is dropped alone; the rest of the group remains and alone
            // counts towards the average and the total.
            if (p && !LevelFields::CheckOnGround(f, "position", *p, level)) p.reset();
            if (kind && p) group.fighters.push_back({*kind, *p});
        });
        if (!group.fighters.empty()) {
            // The group's position becomes the average of its fighters, and only that point is
            // checked against the stage. Fighters at x = 2 and x = 6 are checked as x = 4, so one
            // of them may stand outside.
            for (const FighterData& f : group.fighters)
                group.position += f.position;
            group.position /= static_cast<float>(group.fighters.size());
            LevelFields::CheckInStage(g, "fighters", group.position, stage, level);
        }
        total = static_cast<int>(group.fighters.size());
    }
    const char* key = byCount ? "units" : "fighters";
    if (total == 0) {
        g.Problem(key, "expected at least one fighter");
        return std::nullopt;
    }
    // A group that is too large is dropped whole, not cut down to the limit.
    if (total > kMax) {
        g.Problem(key, "expected at most " + std::to_string(kMax) + " fighters in a group, found " +
                           std::to_string(total));
        return std::nullopt;
    }
    return group;
}

}  // namespace

void EnemyGroupsLevelKind::Read(const JsonReader& stage, StageData& data, LevelReadContext& context) {
    stage.ForEach("enemyGroups", [&](const JsonReader& g) {
        if (auto group = ReadGroup(g, data, context.level)) data.enemyGroups.push_back(*group);
    });
}

void EnemyGroupsLevelKind::Build(const StageData& stage, GameObject* stageObject) {
    for (const EnemyGroupData& g : stage.enemyGroups)
        BattleTemplates::MakeEnemyGroup(g.level, GroupFighters(g), stageObject);
}

std::vector<std::pair<UnitType, glm::vec3>> EnemyGroupsLevelKind::GroupFighters(const EnemyGroupData& group) {
    std::vector<std::pair<UnitType, glm::vec3>> out;
    // Placed fighters keep their exact positions; the group's position plays no part for them.
    if (group.units.empty()) {
        for (const FighterData& f : group.fighters)
            out.emplace_back(f.kind, f.position);
        return out;
    }
    std::vector<UnitType> kinds;
    // Unrolls the counts into one entry per fighter, in the order listed. A negative count adds
    // none, where the cast to size_t would otherwise make it huge.
    for (const UnitCountData& u : group.units)
        kinds.insert(kinds.end(), static_cast<size_t>(std::max(u.count, 0)), u.kind);
    // Archers shoot over the others' heads; in front they would be the first to be cut down.
    std::stable_partition(kinds.begin(), kinds.end(), [](UnitType k) { return k != UnitType::Archer; });
    const int n = static_cast<int>(kinds.size());
    if (n == 0) return out;
    // Six fighters make 4 columns and (6 + 3) / 4 = 2 rows. In the last row inRow is min(4, 6 - 4)
    // = 2, so its two stand at x = -0.5 and 0.5 times the spacing. The rows lie at z = -0.5 and
    // 0.5 times the spacing, the first at the lower z, which puts the archers, sorted last, at the
    // higher z.
    const int columns = std::min(n, 4);
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, n - row * columns);  // the last row may be short: centre it
        const glm::vec3 offset{
            (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kGroupSpacing, 0.0f,
            (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * kGroupSpacing};
        out.emplace_back(kinds[static_cast<size_t>(i)], group.position + offset);
    }
    return out;
}

}  // namespace fl
