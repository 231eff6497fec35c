#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The campaign map: the levels of the list along a path, each won one with its stars and best time,
// the next one open and marked, the later ones locked; a tap on an open level plays it (a won one as a
// replay). Says what a replay pays, and that the campaign is won once the list is played through.
// Raises and listens to no events.
class CampaignMapUi : public UIViewWrapper {
  public:
    struct Node {
        Ref<Button> button;
        Ref<UiImage> background;
        Ref<UiText> title;   // the level's number
        Ref<UiText> detail;  // stars and best time, "Next" or "Locked"
    };
    void Configure(std::vector<Node> nodes, UiText* heading);
    void ShowView(bool force = false) override;
    void Refresh();
    void OnLevel(int levelIndex);
    void Close();

    static constexpr const char* ReplayNote =
        "A replay can raise a level's stars. It keeps no coins it picks up; each star it raises pays 10 "
        "coins, once.";
    static std::string StarsText(int stars);  // "★★☆"

  private:
    std::vector<Node> _nodes;
    Ref<UiText> _heading;
};

}  // namespace fl
