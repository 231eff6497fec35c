#pragma once
#include <functional>
#include <glm/glm.hpp>

namespace fl {

class GameObject;

class CheatsUi;
class UIViewWrapper;

// Builds the HUD of the main scene and hands its views to the UIManager: the resource strip, coins,
// stage progress, level-complete banner, loading view, settings button and view, the upgrades button
// and panel, toasts, and (when
// asked for) the cheats panel. Panels sit inside the screen's safe area and keep clear of each other
// on phones from 9:16 to 9:21, upright or turned.
class HudBuilder {
  public:
    struct Options {
        bool cheats = false;
    };
    static void Build(const Options& options);
    // Flips the panels under `area` (the HUD's safe area) to the other side: the left-handed HUD, and
    // back again.
    static void MirrorControls(GameObject* area);
    // The terms form of a first start, over the HUD and under nothing: a note, "Privacy policy" (opens
    // the page; says so on the form when it cannot) and "Accept", which calls `accept`.
    static UIViewWrapper* BuildTermsView(std::function<void()> accept);
    static constexpr const char* TermsText =
        "Please read the privacy policy and accept it and the terms of use.";

    // Sizes and places in canvas units (the screen's short side is 1080).
    struct Layout {
        static constexpr float Margin = 24;
        static constexpr float Gap = 16;
        static constexpr int StorageSlots = 3;
        static constexpr float SlotWidth = 196;
        static constexpr float SlotInset = 12;
        static constexpr float SlotTextMargin = 8;
        static constexpr float SlotFontSize = 50;
        static constexpr glm::vec2 Storage{SlotInset * 2 + SlotWidth * StorageSlots, 110};
        static constexpr float CoinsFontSize = 56;
        static constexpr glm::vec2 Coins{300, 110};
        static constexpr glm::vec2 Menu{200, 96};
        static constexpr glm::vec2 UpgradesButton{240, 96};
        static constexpr glm::vec2 Upgrades{900, 820};
        static constexpr glm::vec2 Progress{760, 44};
        static constexpr float CheatsBottom = Margin + Progress.y + Margin;
        static constexpr glm::vec2 Cheats{420, 560};
        static constexpr glm::vec2 Settings{1000, 760};
        static constexpr float ToastBottom = CheatsBottom;
        static constexpr glm::vec2 Toast{900, 96};
        static constexpr glm::vec2 Tutorial{900, 150};
        static constexpr glm::vec2 TutorialSkip{180, 100};
        // The finished level's column: the banner with its stars, the stars' rules, the figures (five
        // rows) and the next-level and map buttons, under 1000 units in all round the middle, so that it
        // fits a turned phone's 1080 with a gesture bar as well.
        static constexpr glm::vec2 Banner{900, 240};
        static constexpr float RuleRow = 50;
        static constexpr float RuleFontSize = 40;
        static constexpr glm::vec2 Rules{900, 3 * RuleRow + 20};
        static constexpr float StatisticsRow = 70;
        static constexpr float StatisticsFontSize = 50;
        static constexpr glm::vec2 Goal{900, 220};
        static constexpr float GoalY = 300;
        static constexpr glm::vec2 Statistics{900, 5 * StatisticsRow + 48};
        static constexpr glm::vec2 NextLevel{520, 130};
        static constexpr glm::vec2 MapButton{340, 130};
        static constexpr float ColumnTop = (Banner.y + Rules.y + Statistics.y + NextLevel.y + 3 * Gap) / 2;
        static constexpr float BannerY = ColumnTop - Banner.y / 2;
        static constexpr float RulesY = BannerY - Banner.y / 2 - Gap - Rules.y / 2;
        static constexpr float StatisticsY = RulesY - Rules.y / 2 - Gap - Statistics.y / 2;
        static constexpr float NextLevelY = StatisticsY - Statistics.y / 2 - Gap - NextLevel.y / 2;
        static constexpr glm::vec2 Speed{150, 96};
        static constexpr glm::vec2 PauseMenu{760, 800};
        static constexpr glm::vec2 PauseChoice{600, 120};
        // The campaign map: the levels in rows of three along a winding path.
        static constexpr int MapColumns = 3;
        static constexpr glm::vec2 MapNode{250, 170};
        static constexpr glm::vec2 MapStep{320, 205};
    };
};

}  // namespace fl
