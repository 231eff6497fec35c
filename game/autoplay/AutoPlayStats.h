#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace fl {

class Unit;

// What a designer balances by, gathered over a run level by level: whether and when the level was won
// and each stage fell, the player's units by kind (every unit that joined the army during the level,
// starting squads included, and those lost), enemies defeated, resources earned and spent by kind
// while the level was in play, coins at the end, and once a second the army's size and the resources
// held, for charts. Call Frame once a frame; all times are game seconds from the level's start.
// Listens to LevelInitialized, LevelCompleted, EnemyDead and ResourceChangedEvent.
class AutoPlayStats {
  public:
    struct Moment {
        double time = 0;
        int army = 0;                     // live player fighters (workers left out)
        std::map<std::string, int> held;  // resources by kind
    };
    struct Level {
        std::string scene;
        int number = 0;
        double start = 0;  // game time at its start
        bool won = false;
        double winTime = 0;
        std::vector<double> stageFalls;  // time each stage fell, in order
        std::map<std::string, int> produced, lost, defeated, earned, spent;
        int coinsAtEnd = 0;
        std::vector<Moment> samples;
    };

    AutoPlayStats();
    ~AutoPlayStats();
    AutoPlayStats(const AutoPlayStats&) = delete;
    AutoPlayStats& operator=(const AutoPlayStats&) = delete;

    void Frame();
    // Levels started so far, the one being played last.
    const std::vector<Level>& Levels() const { return levels_; }
    int LevelsWon() const;
    // {"levels": [...]}, keys sorted; the same run gives the same text.
    nlohmann::json Json() const;
    static nlohmann::json LevelJson(const Level& level);

  private:
    void OnLevelInitialized();
    void OnLevelCompleted();
    void OnEnemyDead(Unit* unit);
    void OnResourceChanged(int resourceId, int amount);
    void SampleNow();
    bool Playing() const { return !levels_.empty() && !levels_.back().won && !ended_; }
    bool Known(const Unit* unit) const;
    static std::string ResourceName(int resourceId);

    std::vector<Level> levels_;
    std::vector<Ref<Unit>> army_;  // player units seen this level, dead ones pruned at each sample
    int lastStage_ = 1;
    double nextSample_ = 0;
    bool ended_ = false;  // the level was left without a win
};

}  // namespace fl
