#include "game/ui/HudBuilder.h"

#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/core/Bootstrapper.h"
#include "game/core/GameManager.h"
#include "game/ui/BattleProgressionUi.h"
#include "game/ui/CheatsUi.h"
#include "game/ui/CoinsUi.h"
#include "game/ui/CompleteLevelUi.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/MainStorageUi.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SettingsUi.h"
#include "game/ui/UIManager.h"

namespace fl {

namespace {

const glm::vec4 kPanel{0.06f, 0.07f, 0.10f, 0.62f};
const glm::vec4 kButton{0x3D / 255.0f, 0x7B / 255.0f, 0xE0 / 255.0f, 1.0f};
const glm::vec4 kGold{0xF2 / 255.0f, 0xC2 / 255.0f, 0x30 / 255.0f, 1.0f};

GameObject* Node(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                 glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place(anchor, pivot, position, size);
    return go;
}

UiImage* Panel(GameObject* go, glm::vec4 colour, bool touchTarget) {
    return HudWidgets::Panel(go, colour, touchTarget);
}

UiText* Label(GameObject* parent, const std::string& text, float size, glm::vec2 alignment = {0.5f, 0.5f}) {
    return HudWidgets::Label(parent, text, size, alignment);
}

Button* MakeButton(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   const std::string& text, std::function<void()> onClick, glm::vec4 colour = kButton) {
    GameObject* go = Node(name, parent, anchor, {0.5f, 0.5f}, position, size);
    UiImage* image = Panel(go, colour, true);
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetClickSound([] { SoundManager::Instance().PlayEffect("tap"); });
    if (onClick) button->AddListener(std::move(onClick));
    Label(go, text, 54);
    return button;
}

// A view's object starts inactive: views come in when the level flow shows them.
template <class T>
T* View(GameObject* go) {
    go->AddComponent<UIView>();
    T* wrapper = go->AddComponent<T>();
    go->SetActive(false);
    return wrapper;
}

}  // namespace

void HudBuilder::Build(const Options& options) {
    if (!UiSystem::Instance()) UiSystem::Install(Engine::Current());
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    CanvasGroup* hudGroup = hud->AddComponent<CanvasGroup>();
    UIManager::Views views;

    // Resource strip, top left: wood, stone and iron (coins have their own counter).
    GameObject* storage = Node("MainStorageUi", hud, {0, 1}, {0, 1}, {24, -24}, {660, 120});
    Panel(storage, kPanel, false);
    std::vector<Ref<UiText>> slots;
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = Node("Slot", storage, {0, 0.5f}, {0, 0.5f}, {20 + 215.0f * i, 0}, {210, 100});
        slots.emplace_back(Label(slot, "", 56, {0.0f, 0.5f}));
    }
    MainStorageUi* mainStorage = View<MainStorageUi>(storage);
    mainStorage->SetSlots(slots);
    views.mainStorageUi = mainStorage;

    // Coins, top right.
    GameObject* coins = Node("CoinsUi", hud, {1, 1}, {1, 1}, {-24, -24}, {330, 120});
    Panel(coins, kPanel, false);
    CoinsUi* coinsUi = View<CoinsUi>(coins);
    coinsUi->SetText(Label(coins, "", 60));
    views.coinsUi = coinsUi;

    // Stage progress under the strip.
    GameObject* progress = Node("BattleProgressionUi", hud, {0.5f, 1}, {0.5f, 1}, {0, -168}, {760, 44});
    Panel(progress, {0.0f, 0.0f, 0.0f, 0.45f}, false);
    GameObject* fillArea = Node("Fill", progress, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    fillArea->GetComponent<RectTransform>()->Stretch({4, 4, 4, 4});
    Panel(fillArea, kGold, false);
    Slider* slider = progress->AddComponent<Slider>();
    slider->SetFillRect(fillArea->GetComponent<RectTransform>());
    slider->SetInteractable(false);
    std::vector<Ref<RectTransform>> markers;
    for (int i = 0; i < 6; ++i) {
        GameObject* marker = Node("StageMarker", progress, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, 60});
        Panel(marker, {1, 1, 1, 0.9f}, false);
        markers.emplace_back(marker->GetComponent<RectTransform>());
    }
    BattleProgressionUi* battle = View<BattleProgressionUi>(progress);
    battle->Configure(slider, markers);
    views.battleProgressionUi = battle;

    // Developer panel, under the menus that open over it: three taps on "Cheats" hide the HUD.
    GameObject* cheats = Node("CheatsUi", hud, {0, 0}, {0, 0}, {24, 24}, {420, 560});
    Panel(cheats, kPanel, true);
    cheats->AddComponent<UIView>();
    CheatsUi* cheatsUi = cheats->AddComponent<CheatsUi>();
    cheatsUi->SetMainCanvas(hudGroup);
    Ref<CheatsUi> cheatsRef = cheatsUi;
    auto cheat = [cheatsRef](void (CheatsUi::*action)()) {
        return [cheatsRef, action] {
            if (CheatsUi* c = cheatsRef.Get()) (c->*action)();
        };
    };
    MakeButton("CheatTapArea", cheats, {0.5f, 1}, {0, -60}, {380, 90}, "Cheats", cheat(&CheatsUi::OnTap),
               {0.2f, 0.2f, 0.25f, 1.0f});
    MakeButton("CheatAddResources", cheats, {0.5f, 1}, {0, -180}, {380, 100}, "+50 each",
               cheat(&CheatsUi::OnAddResources));
    MakeButton("CheatNextLevel", cheats, {0.5f, 1}, {0, -300}, {380, 100}, "Next level",
               cheat(&CheatsUi::LoadNextLevel));
    MakeButton("CheatClearData", cheats, {0.5f, 1}, {0, -420}, {380, 100}, "Clear save",
               cheat(&CheatsUi::ClearData), {0.7f, 0.25f, 0.2f, 1.0f});
    if (!options.cheats) cheats->SetActive(false);

    // Settings button, under the coins.
    GameObject* settingsButtonObject = Node("SettingsButton", hud, {1, 1}, {1, 1}, {-24, -168}, {200, 96});
    SettingsButton* settingsButton = View<SettingsButton>(settingsButtonObject);
    Ref<SettingsButton> settingsButtonRef = settingsButton;
    Panel(settingsButtonObject, kPanel, true);
    settingsButtonObject->AddComponent<Button>()->AddListener([settingsButtonRef] {
        if (settingsButtonRef) settingsButtonRef->OnSettingsButtonDown();
    });
    Label(settingsButtonObject, "Menu", 48);
    views.settingsButton = settingsButton;

    // Settings view, in the middle.
    GameObject* settings = Node("SettingsUi", hud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 1000});
    Panel(settings, {0.08f, 0.09f, 0.13f, 0.92f}, true);
    Label(Node("Title", settings, {0.5f, 1}, {0.5f, 1}, {0, -40}, {700, 110}), "Settings", 76);
    SettingsUi* settingsUi = View<SettingsUi>(settings);
    Ref<SettingsUi> settingsRef = settingsUi;
    auto toggle = [settingsRef](void (SettingsUi::*action)()) {
        return [settingsRef, action] {
            if (SettingsUi* s = settingsRef.Get()) (s->*action)();
        };
    };
    auto switchRow = [&](const char* name, float y, void (SettingsUi::*action)()) {
        Button* b = MakeButton(name, settings, {0.5f, 1}, {0, y}, {640, 120}, "", toggle(action));
        SettingsUi::Switch s;
        s.background = b->gameObject()->GetComponent<UiImage>();
        s.text = b->gameObject()->GetComponentInChildren<UiText>(true);
        return s;
    };
    SettingsUi::Switch sound = switchRow("SoundSwitch", -250, &SettingsUi::ToggleSound);
    SettingsUi::Switch music = switchRow("MusicSwitch", -410, &SettingsUi::ToggleMusic);
    SettingsUi::Switch vibration = switchRow("VibrationSwitch", -570, &SettingsUi::ToggleVibration);
    settingsUi->Configure(sound, music, vibration, kButton, {0.35f, 0.35f, 0.38f, 1.0f});
    MakeButton("PrivacyButton", settings, {0.5f, 0}, {0, 250}, {640, 110}, "Privacy policy",
               toggle(&SettingsUi::ShowPrivacyPolicy), {0.25f, 0.27f, 0.32f, 1.0f});
    MakeButton("CloseSettingsButton", settings, {0.5f, 0}, {0, 110}, {640, 110}, "Close",
               toggle(&SettingsUi::OnCloseButtonClick));
    views.settingsUi = settingsUi;

    // Level-complete banner and the next-level button.
    GameObject* complete = Node("CompleteLevelUi", hud, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    complete->GetComponent<RectTransform>()->Stretch();
    GameObject* banner =
        Node("LevelCompleteLabel", complete, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {900, 220});
    Panel(banner, {0x3D / 255.0f, 0x7B / 255.0f, 0xE0 / 255.0f, 0.95f}, false);
    Label(banner, "Level complete!", 96);
    CompleteLevelUi* completeUi = View<CompleteLevelUi>(complete);
    Button* next = MakeButton("NextLevelButton", complete, {0.5f, 0.5f}, {0, -120}, {620, 150}, "Next level",
                              nullptr, kGold);
    completeUi->Configure(next, banner->GetComponent<RectTransform>());
    views.completeLevelUi = completeUi;

    // Loading view over everything until the first level is on screen.
    GameObject* loading = Node("LoadingView", hud, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    loading->GetComponent<RectTransform>()->Stretch();
    Panel(loading, {0.05f, 0.07f, 0.09f, 1.0f}, true);
    Label(loading, "Frontline", 120);
    UIViewWrapper* loadingView = View<UIViewWrapper>(loading);
    views.loadingView = loadingView;

    UIManager::Instance()->SetViews(views);
}

}  // namespace fl
