/*
 * Turns fields of a level's JSON into typed values and checks points against the ground or a
 * stage. A reader asks JsonReader for a value with a fallback that valid input cannot produce,
 * then drops the entry or returns nullopt when that fallback comes back. ReadKindField and
 * ReadKindList both end in ReadKind, so the rule for which kinds are allowed sits in one place.
 * Problems go through the JsonReader at hand, and reading carries on after them. The class holds
 * no state, so a check needs its point and the level's ground passed in, with the ground already
 * read.
 */
#include "game/content/LevelFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fl {

// std::to_string writes six decimals, so 1.5 arrives as "1.500000" and is cut to "1.5". For 100
// the point stops the trimming: "100.000000" becomes "100." and then "100", with the zeros of the
// whole part kept.
std::string LevelFields::Number(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string LevelFields::KindNames(const std::vector<UnitType>& kinds) {
    std::string names;
    for (UnitType k : kinds)
        names += (names.empty() ? "" : ", ") + std::string(UnitTypeName(k));
    return names;
}

// The set hands its names over sorted, so the same names give the same message whatever order they
// were added in.
std::string LevelFields::Names(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// A missing field gives an empty list. An entry with a bad amount or an unknown name is dropped
// and the others are kept, so one mistake does not cost the whole reward.
std::vector<RewardData> LevelFields::ReadRewards(const JsonReader& owner, const std::string& key,
                                                 const std::set<std::string>& known) {
    std::vector<RewardData> out;
    auto node = owner.Child(key);
    if (!node) return out;
    node->ForEachField([&](const std::string& name, const JsonReader& parent) {
        // -1 lies outside 0 to kMaxReward, so as the fallback it can mean nothing but a failed
        // read; a written 0 passes and is kept. The amount comes before the name check, so an
        // entry wrong in both is dropped at its amount.
        const int amount = parent.IntInRange(name, -1, 0, kMaxReward, "an amount", true);
        if (amount < 0) return;
        if (!known.empty() && !known.count(name)) {
            parent.Problem(name, "unknown resource; expected one of " + Names(known));
            return;
        }
        out.push_back({name, amount});
    });
    return out;
}

// The allowed list serves both the test and the message, so what a designer is told to write is
// what is accepted.
std::optional<UnitType> LevelFields::ReadKind(const JsonReader& at, const std::string& key,
                                              const std::string& text, bool workers) {
    std::vector<UnitType> allowed = DefaultSpotUnitsTypes();
    if (workers) allowed.insert(allowed.begin(), UnitType::Worker);
    auto kind = ParseUnitType(text);
    if (kind && std::find(allowed.begin(), allowed.end(), *kind) != allowed.end()) return kind;
    // A name that parsed but is not in the list gets a different message from one that did not
    // parse at all.
    at.Problem(key, std::string(kind ? "a kind not allowed here" : "unknown unit kind") + " \"" + text +
                        "\"; expected one of " + KindNames(allowed));
    return std::nullopt;
}

std::optional<UnitType> LevelFields::ReadKindField(const JsonReader& r, bool workers) {
    const std::string text = r.String("kind", "", true);  // missing or not a text: reported there
    // The fallback "" would reach ReadKind as an unknown kind and be reported a second time, so
    // the field's type is checked first.
    if (!r.HasText("kind")) return std::nullopt;
    return ReadKind(r, "kind", text, workers);
}

// A missing list takes the fallback without a report, while a present one with no usable kind
// takes it with one. ["Archer", "Archer"] yields one Archer and one problem.
std::vector<UnitType> LevelFields::ReadKindList(const JsonReader& owner, const std::string& key, bool workers,
                                                std::vector<UnitType> fallback,
                                                const std::string& fallbackMeans) {
    if (!owner.Has(key)) return fallback;
    std::vector<UnitType> kinds;
    owner.ForEach(key, [&](const JsonReader& k) {
        auto text = k.AsString();
        if (!text) return;
        // The reader already stands at the list's element, so the empty key puts the problem on
        // the element itself.
        auto kind = ReadKind(k, "", *text, workers);
        if (!kind) return;
        if (std::find(kinds.begin(), kinds.end(), *kind) != kinds.end()) {
            k.Problem("", "\"" + *text + "\" is listed twice");
            return;
        }
        kinds.push_back(*kind);
    });
    if (!kinds.empty()) return kinds;
    owner.Problem(key, "expected at least one unit kind; " + fallbackMeans);
    return fallback;
}

std::vector<UnitCountData> LevelFields::ReadUnitCounts(const JsonReader& owner, const std::string& key,
                                                       bool workers, int maxCount) {
    std::vector<UnitCountData> out;
    owner.ForEach(key, [&](const JsonReader& e) {
        e.AllowOnly({"kind", "count"});
        auto kind = ReadKindField(e, workers);
        // The count is read even when the kind failed, so one pass reports both. A count of 0 is
        // kept, and a kind listed twice stays as two entries.
        const int count = e.IntInRange("count", -1, 0, maxCount, "a count", true);
        if (kind && count >= 0) out.push_back({*kind, count});
    });
    return out;
}

std::optional<glm::vec3> LevelFields::ReadPoint(const JsonReader& r, const std::string& key) {
    // JSON has no way to write NaN, so a NaN in x can come only from this fallback. It fills the
    // three parts alike, which is why looking at x is enough.
    const glm::vec3 p = r.Vec3(key, glm::vec3(std::nanf("")), true);
    if (std::isnan(p.x)) return std::nullopt;
    return p;
}

// Height is not looked at, and the edges belong to the ground. The result is false just when this
// check itself reported a problem.
bool LevelFields::CheckOnGround(const JsonReader& r, const std::string& key, glm::vec3 p,
                                const LevelData& level) {
    // A ground with its edges swapped is reported already; there is nothing sound to compare against.
    if (level.groundX.x >= level.groundX.y || level.groundZ.x >= level.groundZ.y) return true;
    if (p.x >= level.groundX.x && p.x <= level.groundX.y && p.z >= level.groundZ.x && p.z <= level.groundZ.y)
        return true;
    r.Problem(key, "expected a point on the ground (x from " + Number(level.groundX.x) + " to " +
                       Number(level.groundX.y) + ", z from " + Number(level.groundZ.x) + " to " +
                       Number(level.groundZ.y) + "), found [" + Number(p.x) + ", " + Number(p.z) + "]");
    return false;
}

void LevelFields::CheckInStage(const JsonReader& r, const std::string& key, glm::vec3 p,
                               const StageData& stage, const LevelData& level) {
    float west = level.groundX.x, east = level.groundX.y;
    if (west >= east) {  // a broken ground is reported already: check the depth only
        west = std::numeric_limits<float>::lowest();
        east = std::numeric_limits<float>::max();
    }
    // A stage with its own width replaces the ground's edges, even broken ones: line.x 5 and width
    // 20 give x from -5 to 15.
    if (stage.width > 0) {
        west = stage.line.x - stage.width * 0.5f;
        east = stage.line.x + stage.width * 0.5f;
    }
    // The band runs north from the stage's line: line.z 30 and depth 15 give z from 30 to 45. Both
    // edges count as inside, so a point on an edge two stages share passes for either.
    const float south = stage.line.z, north = stage.line.z + stage.depth;
    if (p.x >= west && p.x <= east && p.z >= south && p.z <= north) return;
    r.Problem(key, "expected a point in stage " + std::to_string(stage.number) + "'s territory (x from " +
                       Number(west) + " to " + Number(east) + ", z from " + Number(south) + " to " +
                       Number(north) + "), found [" + Number(p.x) + ", " + Number(p.z) + "]");
}

}  // namespace fl
