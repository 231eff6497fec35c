/*
 * Turns a player record into a JSON tree and that tree into text. ToJson copies the record field
 * by field into an ordered_json, which keeps keys in the order they are first set, so the order of
 * the statements is the order of the output. ToText passes both its arguments to ToJson and prints
 * the result. The record is only read.
 */
#include "game/core/save/PlayerDataJson.h"

namespace fl {

namespace {
nlohmann::ordered_json Time(const DateTime& t) {
    // The kind's number is the index into this table, so it must be 0, 1 or 2 and the names must
    // stay in the enum's order: 1 prints as "Utc".
    static const char* kinds[] = {"Unspecified", "Utc", "Local"};
    return {{"ticks", t.Ticks}, {"kind", kinds[static_cast<int>(t.TimeKind)]}, {"text", t.ToIsoString()}};
}
}  // namespace

nlohmann::ordered_json PlayerDataJson::ToJson(const PlayerData& d, int fileVersion) {
    nlohmann::ordered_json j;
    j["Version"] = fileVersion;
    j["VibrationOn"] = d.VibrationOn;
    j["SoundOn"] = d.SoundOn;
    j["MusicOn"] = d.MusicOn;
    j["PrivacyAndTermsAccepted"] = d.PrivacyAndTermsAccepted;
    j["LevelCount"] = d.LevelCount;
    j["LevelLoop"] = d.LevelLoop;
    j["Rated"] = d.Rated;
    j["RateUsAttempts"] = d.RateUsAttempts;
    j["RateUsLastTime"] = Time(d.RateUsLastTime);
    j["LevelNumber"] = d.LevelNumber;
    j["TutorialStage"] = d.TutorialStage;
    // Set before the loop so that an empty list still prints as []; with the loop alone the key
    // would be left out. The other lists below do the same.
    j["Resources"] = nlohmann::ordered_json::array();
    for (const auto& r : d.Resources)
        j["Resources"].push_back({{"ResourceId", r.ResourceId}, {"Quantity", r.Quantity}});
    j["LastSavedTime"] = Time(d.LastSavedTime);
    j["InterstitialsShown"] = d.InterstitialsShown;
    j["WarriorUnitLevel"] = d.WarriorUnitLevel;
    j["ArmoredKnightUnitLevel"] = d.ArmoredKnightUnitLevel;
    j["ArcherUnitLevel"] = d.ArcherUnitLevel;
    j["LastLevelId"] = d.LastLevelId;
    j["BuildingInfos"] = nlohmann::ordered_json::array();
    for (const auto& b : d.BuildingInfos)
        j["BuildingInfos"].push_back({{"LevelNumber", b.LevelNumber},
                                      {"BuildingId", b.BuildingId},
                                      {"Level", b.Level},
                                      {"Built", b.Built}});
    j["StageInfos"] = nlohmann::ordered_json::array();
    for (const auto& s : d.StageInfos)
        j["StageInfos"].push_back({{"LevelNumber", s.LevelNumber}, {"StageNumber", s.StageNumber}});
    j["LevelResourcePackInfos"] = nlohmann::ordered_json::array();
    for (const auto& p : d.LevelResourcePackInfos)
        j["LevelResourcePackInfos"].push_back(
            {{"LevelNumber", p.LevelNumber}, {"ResourcePackGathered", p.ResourcePackGathered}});
    j["CurrentLevelIndex"] = d.CurrentLevelIndex;
    j["LevelTime"] = d.LevelTime;
    j["UnlockedRegions"] = nlohmann::ordered_json::array();
    for (const auto& r : d.UnlockedRegions)
        j["UnlockedRegions"].push_back({{"LevelNumber", r.LevelNumber}, {"RegionId", r.RegionId}});
    // ordered_json holds its members in a vector, so adding a key to j can move them and leave
    // this reference dangling. It must not be used once "LevelRun" is added below.
    nlohmann::ordered_json& campaign = j["Campaign"];
    campaign["Results"] = nlohmann::ordered_json::array();
    for (const auto& b : d.Campaign.Results)
        campaign["Results"].push_back(
            {{"LevelIndex", b.LevelIndex}, {"Stars", b.Stars}, {"BestSeconds", b.BestSeconds}});
    campaign["HintsSeen"] = d.Campaign.HintsSeen;
    if (d.Campaign.Replaying) {
        nlohmann::ordered_json stock = nlohmann::ordered_json::array();
        for (const auto& [id, quantity] : d.Campaign.Replaying->Stock)
            stock.push_back({{"ResourceId", id}, {"Quantity", quantity}});
        campaign["Replaying"] = {{"LevelNumber", d.Campaign.Replaying->LevelNumber}, {"Stock", stock}};
    } else {
        // The key is written even when nothing is being replayed, so a reader sees null rather
        // than a missing field.
        campaign["Replaying"] = nullptr;
    }
    const LevelRunSection::Run& run = d.LevelRun;
    // The two arrays go in empty to hold their places in the key order; the loops below fill them.
    nlohmann::ordered_json level{{"LevelNumber", run.LevelNumber},
                                 {"StartResources", nlohmann::ordered_json::array()},
                                 {"StartWarriorLevel", run.StartWarriorLevel},
                                 {"StartArmoredKnightLevel", run.StartArmoredKnightLevel},
                                 {"StartArcherLevel", run.StartArcherLevel},
                                 {"Beaten", nlohmann::ordered_json::array()}};
    for (const auto& r : run.StartResources)
        level["StartResources"].push_back({{"ResourceId", r.ResourceId}, {"Quantity", r.Quantity}});
    for (const auto& b : run.Beaten)
        level["Beaten"].push_back({{"StageNumber", b.StageNumber}, {"EnemyIndex", b.EnemyIndex}});
    j["LevelRun"] = level;
    return j;
}

std::string PlayerDataJson::ToText(const PlayerData& data, int fileVersion) {
    return ToJson(data, fileVersion).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace fl
