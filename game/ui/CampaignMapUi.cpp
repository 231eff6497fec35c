/*
 * Paints a fixed set of level nodes from the level list, the count of levels won and the saved
 * best results. ShowView repaints before the view appears, so progress made since the last showing
 * is in it. Nodes match levels by position: node i stands for level index i and shows the number i
 * + 1. Taps and closing go straight to GameManager.
 */
#include "game/ui/CampaignMapUi.h"

#include "game/core/flow/CampaignProgress.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/map/LevelStatistics.h"

namespace fl {

namespace {
const glm::vec4 kWon{0x3D / 255.0f, 0x7B / 255.0f, 0xE0 / 255.0f, 1.0f};
const glm::vec4 kNext{0xF2 / 255.0f, 0xC2 / 255.0f, 0x30 / 255.0f, 1.0f};
const glm::vec4 kLocked{0.28f, 0.29f, 0.32f, 1.0f};
}  // namespace

void CampaignMapUi::Configure(std::vector<Node> nodes, UiText* heading) {
    _nodes = std::move(nodes);
    _heading = heading;
}

void CampaignMapUi::ShowView(bool force) {
    Refresh();
    UIViewWrapper::ShowView(force);
}

// A count below 0 gives three hollow stars and one above 3 three filled; 2 gives two filled and
// one hollow.
std::string CampaignMapUi::StarsText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i)
        out += i < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
    return out;
}

void CampaignMapUi::Refresh() {
    GameManager* game = GameManager::Instance();
    const int count = static_cast<int>(game->Levels().Levels().size());
    const int won = CampaignProgress::LevelsWon(count);
    const int next = game->GetCurrentSceneIndex();
    const PlayerData& data = PlayerData::Instance();
    // Without the count check an empty list would read as a won campaign, since 0 >= 0.
    if (UiText* heading = _heading.Get())
        heading->SetText(count > 0 && won >= count ? "Campaign won!" : "Campaign");
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        const int index = static_cast<int>(i);
        const bool exists = index < count;
        // With 5 levels, 2 won and next = 2, nodes 0 and 1 are won, 2 is next, 3 and 4 are locked
        // and the rest are hidden.
        const bool isWon = exists && index < won;
        const bool isNext = exists && index == next;
        const bool open = isWon || isNext;
        std::string detail;
        if (const CampaignRecord::LevelBest* best = data.Campaign.Best(index); best && isWon) {
            detail = StarsText(best->Stars) + "\n" + LevelStatistics::ClockText(best->BestSeconds);
        } else if (isWon) {
            detail = StarsText(0);
        }
        // A won level can also be the next one: it keeps its stars above the mark, and its colour
        // below is kNext.
        if (isNext) detail = detail.empty() ? "Next" : detail + "\nNext";
        if (!open) detail = "Locked";
        if (UiText* t = node.title.Get()) t->SetText(std::to_string(index + 1));
        if (UiText* d = node.detail.Get()) d->SetText(detail);
        if (UiImage* b = node.background.Get()) b->SetColor(isNext ? kNext : isWon ? kWon : kLocked);
        if (Button* button = node.button.Get()) {
            button->SetInteractable(open);
            button->gameObject()->SetActive(exists);
        }
    }
}

void CampaignMapUi::OnLevel(int levelIndex) {
    GameManager::Instance()->PlayLevel(levelIndex);
}

void CampaignMapUi::Close() {
    GameManager::Instance()->HideCampaignMap();
}

}  // namespace fl
