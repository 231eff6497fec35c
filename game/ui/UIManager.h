#pragma once
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// Holds the HUD views so the level flow and the gameplay manager can show and hide them. It has no
// behaviour of its own; the main scene fills it when the HUD is built.
class UIManager : public Singleton<UIManager> {
  public:
    struct Views {
        Ref<UIViewWrapper> mainStorageUi;
        Ref<UIViewWrapper> battleProgressionUi;
        Ref<UIViewWrapper> completeLevelUi;
        Ref<UIViewWrapper> unitUpgradesUi;
        Ref<UIViewWrapper> unitUpgradesButtonUi;
        Ref<UIViewWrapper> loadingView;
        Ref<UIViewWrapper> coinsUi;
        Ref<UIViewWrapper> settingsUi;
        Ref<UIViewWrapper> settingsButton;  // the HUD's menu button: it opens the pause menu
        Ref<UIViewWrapper> pauseMenuUi;
        Ref<UIViewWrapper> campaignMapUi;
        Ref<UIViewWrapper> speedButton;
    };
    void SetViews(const Views& views) { _views = views; }

    UIViewWrapper* MainStorageUi() const { return _views.mainStorageUi.Get(); }
    UIViewWrapper* BattleProgressionUi() const { return _views.battleProgressionUi.Get(); }
    UIViewWrapper* CompleteLevelUi() const { return _views.completeLevelUi.Get(); }
    UIViewWrapper* UnitUpgradesUi() const { return _views.unitUpgradesUi.Get(); }
    UIViewWrapper* UnitUpgradesButtonUi() const { return _views.unitUpgradesButtonUi.Get(); }
    UIViewWrapper* LoadingView() const { return _views.loadingView.Get(); }
    UIViewWrapper* CoinsUi() const { return _views.coinsUi.Get(); }
    UIViewWrapper* SettingsUi() const { return _views.settingsUi.Get(); }
    UIViewWrapper* SettingsButton() const { return _views.settingsButton.Get(); }
    UIViewWrapper* PauseMenuUi() const { return _views.pauseMenuUi.Get(); }
    UIViewWrapper* CampaignMapUi() const { return _views.campaignMapUi.Get(); }
    UIViewWrapper* SpeedButton() const { return _views.speedButton.Get(); }

    // Views are optional (a headless run or a test may build only some): missing ones are skipped.
    static void Show(UIViewWrapper* view, bool force = false) {
        if (view) view->ShowView(force);
    }
    static void Hide(UIViewWrapper* view, bool force = false) {
        if (view) view->HideView(force);
    }

  private:
    Views _views;
};

}  // namespace fl
