/*
 * Switches the one player record between the campaign and a replay, and scores won levels.
 * BeginReplay sets the campaign's level number, stock and run aside and keys the record to the
 * replay; EndReplay puts them back and does nothing when no replay is open, so it can be called
 * before any load. Judge has to run while the replay is still open, because it pays its bonus into
 * the stock set aside as well as to the player.
 */
#include "game/core/flow/CampaignProgress.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "game/core/save/PlayerData.h"
#include "game/map/LevelStatistics.h"

namespace fl {

namespace {

// Resource id of the coins, the one stock a replay starts with and may hand back changed.
constexpr int kCoin = 2;

// The campaign level's run (what of it is beaten), kept aside while a replay plays on the one record.
std::optional<LevelRunSection::Run>& CampaignRun() {
    // Held in memory only: after a new start it is empty, and EndReplay then leaves LevelRun as it
    // finds it.
    static std::optional<LevelRunSection::Run> run;
    return run;
}

template <class List>
void ForgetLevel(List& list, int levelNumber) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.LevelNumber == levelNumber; }),
        list.end());
}

void ForgetRecords(PlayerData& data, int levelNumber) {
    ForgetLevel(data.BuildingInfos, levelNumber);
    ForgetLevel(data.StageInfos, levelNumber);
    ForgetLevel(data.LevelResourcePackInfos, levelNumber);
    ForgetLevel(data.UnlockedRegions, levelNumber);
}

// An id that was not in the stock counts as 0.
int StockOf(const CampaignRecord::Replay& replay, int id) {
    for (const auto& [stockId, quantity] : replay.Stock)
        if (stockId == id) return quantity;
    return 0;
}

}  // namespace

int CampaignProgress::CampaignLevelNumber() {
    const PlayerData& data = PlayerData::Instance();
    return data.Campaign.Replaying ? data.Campaign.Replaying->LevelNumber : data.LevelNumber;
}

int CampaignProgress::LevelsWon(int levelCount) {
    // Level number 4 means 3 levels won; number 12 with a list of 10 gives 10. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(CampaignLevelNumber() - 1, 0, std::max(0, levelCount));
}

bool CampaignProgress::Replaying() {
    return PlayerData::Instance().Campaign.Replaying.has_value();
}

void CampaignProgress::BeginReplay(int levelIndex) {
    // An open replay is closed first, or its key and stock would be set aside as if they were the
    // campaign's.
    EndReplay();
    PlayerData& data = PlayerData::Instance();
    CampaignRecord::Replay replay;
    replay.LevelNumber = data.LevelNumber;
    for (const PlayerData::ResourceInfo& r : data.Resources)
        replay.Stock.emplace_back(r.ResourceId, r.Quantity);
    data.Campaign.Replaying = std::move(replay);
    CampaignRun() = data.LevelRun;
    // Index 3 plays as level number 1'000'003.
    data.LevelNumber = ReplayLevelNumber + levelIndex;
    ForgetRecords(data, data.LevelNumber);
    // A level starts from nothing but the coins.
    for (const auto& [id, quantity] : data.Campaign.Replaying->Stock)
        if (id != kCoin && quantity != 0) data.AddResource(id, -quantity);
    data.Save();
}

void CampaignProgress::EndReplay() {
    PlayerData& data = PlayerData::Instance();
    if (!data.Campaign.Replaying) return;
    // Copied, because the reset below destroys the original and the stock is still needed after
    // it.
    const CampaignRecord::Replay replay = *data.Campaign.Replaying;
    // Must come before LevelNumber is put back: until then it is the replay's key, afterwards the
    // campaign level's own records would be erased.
    ForgetRecords(data, data.LevelNumber);
    data.Campaign.Replaying.reset();
    data.LevelNumber = replay.LevelNumber;
    // The exchange empties the holder, so an old run cannot be put back a second time.
    if (CampaignRun()) data.LevelRun = *std::exchange(CampaignRun(), std::nullopt);
    std::vector<int> ids;
    for (const PlayerData::ResourceInfo& r : data.Resources)
        ids.push_back(r.ResourceId);
    // Both lists count: a resource first gained on the replay is missing from the stock and goes
    // back to 0.
    for (const auto& [id, quantity] : replay.Stock)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids) {
        const int now = data.GetResource(id);
        const int before = StockOf(replay, id);
        // With 50 coins before, 70 now become 50 but 30 now stay 30. Wood that was 20 and is now 5
        // becomes 20 again.
        const int target = id == kCoin ? std::min(now, before) : before;
        if (target != now) data.AddResource(id, target - now);
    }
    data.Save();
}

CampaignProgress::Outcome CampaignProgress::Judge(int levelIndex, int unitsLost, double seconds,
                                                  StarRules rules) {
    Outcome o;
    o.rules = rules;
    o.unitsLost = unitsLost;
    // Rounded down, so a win in 300.9 seconds still meets a limit of 300.
    o.seconds = static_cast<int>(std::floor(seconds));
    o.fewLosses = unitsLost <= rules.unitsLost;
    o.fast = o.seconds <= rules.seconds;
    o.stars = 1 + (o.fewLosses ? 1 : 0) + (o.fast ? 1 : 0);
    PlayerData& data = PlayerData::Instance();
    o.replay = data.Campaign.Replaying.has_value();
    const CampaignRecord::LevelBest* best = data.Campaign.Best(levelIndex);
    // Taken before Record, which may change the best result it is compared with.
    const int before = best ? best->Stars : 0;
    data.Campaign.Record(levelIndex, o.stars, o.seconds);
    if (o.replay && o.stars > before) {
        // Going from 1 star to 3 pays 2 * 10 = 20 coins.
        o.bonusCoins = (o.stars - before) * CoinsPerRaisedStar;
        // Paid now and kept when the replay hands the stock back.
        for (auto& [id, quantity] : data.Campaign.Replaying->Stock)
            if (id == kCoin) quantity += o.bonusCoins;
        // Still 0 means the stock had no coin entry to raise. Without one EndReplay would take the
        // coins back down to 0.
        if (StockOf(*data.Campaign.Replaying, kCoin) == 0)
            data.Campaign.Replaying->Stock.emplace_back(kCoin, o.bonusCoins);
        data.AddResource(kCoin, o.bonusCoins);
    }
    data.Save();
    return o;
}

std::string CampaignProgress::RuleText(int rule, const Outcome& o) {
    switch (rule) {
        case 0:
            return "Won the level";
        case 1:
            return "At most " + std::to_string(o.rules.unitsLost) + " units lost (lost " +
                   std::to_string(o.unitsLost) + ")";
        default:
            return "Won in " + LevelStatistics::ClockText(o.rules.seconds) + " (took " +
                   LevelStatistics::ClockText(o.seconds) + ")";
    }
}

}  // namespace fl
