#pragma once
#include <string>

namespace fl {

// The campaign as the map shows it: which levels are won, the stars a win earns, and replays of won
// levels. A replay plays on records of its own (LevelNumber is set to a replay key while it runs; the
// file keeps the campaign's number) and puts the player's stock aside: when it ends, however it ends
// (a next level, the map, a quit and a new start), the wood, stone and iron are back as they were and
// the coins are at most what they were, so coins picked up on a replay are not kept. Stars a replay
// raises pay CoinsPerRaisedStar each, once, since a level has three stars at most.
class CampaignProgress {
  public:
    static constexpr int ReplayLevelNumber = 1'000'000;  // + the level's index: far from any real number
    static constexpr int CoinsPerRaisedStar = 10;

    struct StarRules {
        int unitsLost = 10;  // at most this many of the player's fighters lost
        int seconds = 300;   // won in at most this many seconds
    };
    struct Outcome {
        int stars = 0;
        bool fewLosses = false;
        bool fast = false;
        int unitsLost = 0;
        int seconds = 0;
        StarRules rules;
        bool replay = false;
        int bonusCoins = 0;  // paid for stars a replay raised
    };

    // Levels of the list won on the campaign's way through it (all of them once it has been played through).
    static int LevelsWon(int levelCount);
    static bool Won(int levelIndex, int levelCount) { return levelIndex < LevelsWon(levelCount); }
    static bool Replaying();
    // The campaign's level number, whether a replay runs or not.
    static int CampaignLevelNumber();

    // Puts the stock aside and keys the level's records to the replay; the stock starts from the coins.
    static void BeginReplay(int levelIndex);
    // Back to the campaign: records of the replay forgotten, the stock as it was (coins at most).
    static void EndReplay();
    // Stars for a won level; records the best result of `levelIndex` and, on a replay, pays for raised
    // stars.
    static Outcome Judge(int levelIndex, int unitsLost, double seconds, StarRules rules);

    // "Won" / "At most 4 units lost (lost 2)" / "Under 3:40 (3:12)": the banner's lines.
    static std::string RuleText(int rule, const Outcome& outcome);
};

}  // namespace fl
