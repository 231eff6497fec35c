#pragma once
#include <map>
#include <string>

#include "game/base/Singleton.h"
#include "game/replay/RunReportProvider.h"

namespace fl {

class Unit;

// What the player did on the level being played, for the level-complete banner and the run report:
// the game time from the level's start to its win, the enemy fighters struck down, the player's
// fighters lost (workers used up at a hub are spent, not lost) and the resources gathered by kind
// (pieces, packs and hubs; what is spent is not taken off). Coins still flying in after the win are
// part of the level's harvest and count; the clock and the fights stop at the win. Everything starts
// again from nothing when the next level (or the same one again) is set up.
// Listens to LevelInitialized, EnemyDead, ResourceChangedEvent, LevelCompleted and DeinitializeLevel.
class LevelStatistics : public Singleton<LevelStatistics>, public RunReportProvider {
  public:
    bool Counting() const { return _counting; }  // between a level's start and its teardown
    bool LevelWon() const { return _won; }
    // Game seconds since the level started; stands still from the win on.
    double TimeTaken() const;
    int EnemiesDefeated() const { return _enemiesDefeated; }
    int UnitsLost() const { return _unitsLost; }
    // Resource id → amount gathered, only the resources that came in.
    const std::map<int, int>& ResourcesGathered() const { return _resourcesGathered; }

    // "0:42", "12:05", "1:02:03": whole seconds, as a clock shows them.
    static std::string ClockText(double seconds);

    std::optional<LevelStatisticsReport> ReportedLevelStatistics() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLevelInitialized();
    void OnEnemyDead(Unit* unit);
    void OnResourceChanged(int resourceId, int amount);
    void OnLevelCompleted();
    void OnDeinitializeLevel();

    bool _counting = false;
    bool _won = false;
    double _startTime = 0.0;
    double _endTime = 0.0;
    int _enemiesDefeated = 0;
    int _unitsLost = 0;
    std::map<int, int> _resourcesGathered;
};

}  // namespace fl
