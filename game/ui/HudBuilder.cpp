#include "game/ui/HudBuilder.h"

#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/core/Core.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Ui.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/ComfortSettings.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialUi.h"
#include "game/ui/BattleProgressionUi.h"
#include "game/ui/CampaignMapUi.h"
#include "game/ui/CheatsUi.h"
#include "game/ui/CoinsUi.h"
#include "game/ui/CollectFlights.h"
#include "game/ui/CompleteLevelUi.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/LevelGoalUi.h"
#include "game/ui/LevelStatisticsUi.h"
#include "game/ui/MainStorageUi.h"
#include "game/ui/PauseMenuUi.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SettingsUi.h"
#include "game/ui/SpeedButtonUi.h"
#include "game/ui/ToastUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnitUpgradeUi.h"
#include "game/ui/UnitUpgradesButtonUi.h"
#include "game/ui/UnitUpgradesUi.h"

namespace fl {

namespace {

// Dense enough that units and plates behind a panel never show through its numbers.
const glm::vec4 kPanel{0.06f, 0.07f, 0.10f, 0.9f};
const glm::vec4 kButton{0x3D / 255.0f, 0x7B / 255.0f, 0xE0 / 255.0f, 1.0f};
const glm::vec4 kGold{0xF2 / 255.0f, 0xC2 / 255.0f, 0x30 / 255.0f, 1.0f};
const glm::vec4 kDanger{0.7f, 0.25f, 0.2f, 1.0f};

// The position runs from the anchor point in the parent to the node's own pivot, with y upwards.
// Anchor {1, 1}, pivot {1, 1} and position {-20, -20} put the node's top right corner 20 units
// inside the parent's. Nodes that should fill their parent are stretched afterwards, which
// replaces the size given here.
GameObject* Node(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                 glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place(anchor, pivot, position, size);
    return go;
}

// Pass false for touchTarget on panels that are just read, so that taps on them reach what lies
// beneath.
UiImage* Panel(GameObject* go, glm::vec4 colour, bool touchTarget) {
    return HudWidgets::Panel(go, colour, touchTarget);
}

// Text is centred unless told otherwise; {0, 0.5} starts it at the left edge. Callers that need a
// margin of their own go to HudWidgets::Label.
UiText* Label(GameObject* parent, const std::string& text, float size, glm::vec2 alignment = {0.5f, 0.5f}) {
    return HudWidgets::Label(parent, text, size, alignment);
}

// The pivot is the centre, so the position is that of the button's middle, unlike the
// corner-anchored panels. A null onClick adds no listener and leaves that to the caller, as the
// next-level button does.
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

// Button actions on one view: Caller(view)(&T::Member) calls that member of the view while it lives.
template <class T>
auto Caller(T* target) {
    Ref<T> ref = target;
    return [ref](void (T::*action)()) {
        return std::function<void()>([ref, action] {
            if (T* t = ref.Get()) (t->*action)();
        });
    };
}

// A view's object starts inactive: views come in when the level flow shows them.
template <class T>
T* View(GameObject* go) {
    // Children may still be added after this call, but they then join an inactive object, which
    // matters to later searches among them.
    go->AddComponent<UIView>();
    T* wrapper = go->AddComponent<T>();
    go->SetActive(false);
    return wrapper;
}

// A modal screen's cover over the whole screen, under its panel: it dims the level and takes every
// touch meant for what it covers. The first child of `screen`, reaching far past its edges.
void Backdrop(GameObject* screen, float alpha = 0.45f) {
    GameObject* cover = GameObject::Create("Backdrop", screen);
    cover->AddComponent<RectTransform>()->Stretch({-4000, -4000, -4000, -4000});
    cover->transform().SetSiblingIndex(0);
    Panel(cover, {0.0f, 0.0f, 0.0f, alpha}, true);
}

// A modal screen's panel in the middle of the screen, over its cover, with its title along the top.
GameObject* ModalPanel(const char* name, GameObject* safe, glm::vec2 size, float alpha,
                       const std::string& title, float titleTop, glm::vec2 titleSize, float titleFont) {
    GameObject* panel = Node(name, safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Panel(panel, {0.08f, 0.09f, 0.13f, alpha}, true);
    Backdrop(panel);
    Label(Node("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -titleTop}, titleSize), title, titleFont);
    return panel;
}

// The pause menu: its four choices, and the question that takes their place before a restart.
PauseMenuUi* BuildPauseMenu(GameObject* safe) {
    using L = HudBuilder::Layout;
    GameObject* screen = ModalPanel("PauseMenuUi", safe, L::PauseMenu, 0.95f, "Paused", 30, {700, 100}, 80);
    PauseMenuUi* menu = View<PauseMenuUi>(screen);
    auto act = Caller(menu);
    GameObject* choices =
        Node("Choices", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {L::PauseMenu.x, 600});
    const float step = L::PauseChoice.y + 24;
    MakeButton("ResumeButton", choices, {0.5f, 0.5f}, {0, 1.5f * step}, L::PauseChoice, "Resume",
               act(&PauseMenuUi::Resume), kGold);
    MakeButton("RestartLevelMenuButton", choices, {0.5f, 0.5f}, {0, 0.5f * step}, L::PauseChoice,
               "Restart level", act(&PauseMenuUi::AskRestart));
    MakeButton("SettingsMenuButton", choices, {0.5f, 0.5f}, {0, -0.5f * step}, L::PauseChoice, "Settings",
               act(&PauseMenuUi::OpenSettings));
    MakeButton("MapMenuButton", choices, {0.5f, 0.5f}, {0, -1.5f * step}, L::PauseChoice, "Map",
               act(&PauseMenuUi::OpenMap));
    GameObject* question =
        Node("RestartQuestion", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {L::PauseMenu.x, 600});
    Label(Node("Question", question, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {700, 200}),
          "Restart level?\n<size=70%>The level starts again from its beginning.</size>", 60);
    MakeButton("RestartConfirmButton", question, {0.5f, 0.5f}, {-150, -100}, {280, 120}, "Restart",
               act(&PauseMenuUi::ConfirmRestart), kDanger);
    MakeButton("RestartCancelButton", question, {0.5f, 0.5f}, {150, -100}, {280, 120}, "Keep playing",
               act(&PauseMenuUi::CancelRestart));
    menu->Configure(choices, question);
    return menu;
}

// The campaign map over the whole screen: rows of three levels, the path winding up from level 1 at the
// bottom, a short bar joining each level to the next.
CampaignMapUi* BuildCampaignMap(GameObject* safe) {
    using L = HudBuilder::Layout;
    GameObject* screen = Node("CampaignMapUi", safe, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    screen->GetComponent<RectTransform>()->Stretch();
    Panel(screen, {0.10f, 0.16f, 0.11f, 0.97f}, true);
    UiText* heading =
        Label(Node("Title", screen, {0.5f, 1}, {0.5f, 1}, {0, -20}, {900, 100}), "Campaign", 80);
    CampaignMapUi* map = View<CampaignMapUi>(screen);
    Ref<CampaignMapUi> ref = map;
    constexpr int kLevels = 12;
    const int rows = (kLevels + L::MapColumns - 1) / L::MapColumns;
    auto place = [&](int i) {
        const int row = i / L::MapColumns;
        int column = i % L::MapColumns;
        if (row % 2 == 1) column = L::MapColumns - 1 - column;  // the path turns at each row's end
        return glm::vec2((static_cast<float>(column) - (L::MapColumns - 1) / 2.0f) * L::MapStep.x,
                         (static_cast<float>(row) - (rows - 1) / 2.0f) * L::MapStep.y);
    };
    GameObject* path = Node("Path", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (int i = 0; i + 1 < kLevels; ++i) {
        const glm::vec2 a = place(i), b = place(i + 1);
        const glm::vec2 size =
            a.y == b.y ? glm::vec2(std::abs(b.x - a.x), 18) : glm::vec2(18, std::abs(b.y - a.y));
        Panel(Node("PathBar", path, {0.5f, 0.5f}, {0.5f, 0.5f}, (a + b) * 0.5f, size),
              {0.85f, 0.75f, 0.45f, 0.8f}, false);
    }
    std::vector<CampaignMapUi::Node> nodes;
    for (int i = 0; i < kLevels; ++i) {
        const std::string name = "MapLevel" + std::to_string(i + 1);
        Button* button = MakeButton(name.c_str(), screen, {0.5f, 0.5f}, place(i), L::MapNode, "", [ref, i] {
            if (CampaignMapUi* m = ref.Get()) m->OnLevel(i);
        });
        GameObject* go = button->gameObject();
        CampaignMapUi::Node node;
        node.button = button;
        node.background = go->GetComponent<UiImage>();
        node.title = go->GetComponentInChildren<UiText>(true);
        node.title->SetAlignment({0.5f, 0.92f});
        node.title->SetFontSize(64);
        node.detail = HudWidgets::Label(go, "", 40, {0.5f, 0.15f}, 0);
        nodes.push_back(node);
    }
    map->Configure(std::move(nodes), heading);
    GameObject* note = Node("ReplayNote", screen, {0.5f, 0}, {0.5f, 0}, {0, 170}, {960, 120});
    HudWidgets::Label(note, CampaignMapUi::ReplayNote, 38)->SetWrap(true);
    MakeButton("CloseMapButton", screen, {0.5f, 0}, {0, 84}, {500, 110}, "Back", [ref] {
        if (CampaignMapUi* m = ref.Get()) m->Close();
    });
    return map;
}

// The won level's figures under the banner, a row each, in type a 540-wide phone shows 29 pixels high.
void BuildLevelStatistics(GameObject* complete) {
    using L = HudBuilder::Layout;
    GameObject* panel =
        Node("LevelStatisticsUi", complete, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, L::StatisticsY}, L::Statistics);
    // Opaque: the map must not show through the figures.
    Panel(panel, {0.08f, 0.09f, 0.13f, 1.0f}, false);
    auto row = [&](int index, const char* name, const std::string& label, bool fullWidth) {
        GameObject* line = Node(name, panel, {0.5f, 1}, {0.5f, 1}, {0, -24 - index * L::StatisticsRow},
                                {L::Statistics.x - 60, L::StatisticsRow});
        if (!label.empty()) Label(line, label, L::StatisticsFontSize, {0.0f, 0.5f});
        return HudWidgets::Label(line, "", L::StatisticsFontSize, {fullWidth ? 0.5f : 1.0f, 0.5f}, 0);
    };
    LevelStatisticsUi::Texts texts;
    texts.time = row(0, "TimeRow", "Time", false);
    texts.enemiesDefeated = row(1, "EnemiesRow", "Enemies defeated", false);
    texts.unitsLost = row(2, "LostRow", "Units lost", false);
    row(3, "GatheredLabel", "Resources gathered", false);
    texts.resourcesGathered = row(4, "GatheredRow", "", true);
    panel->AddComponent<LevelStatisticsUi>()->Configure(texts);
}

// The upgrades panel: a row per unit kind, each with its numbers and an upgrade button with the price.
UnitUpgradesUi* BuildUpgradesPanel(GameObject* safe) {
    using L = HudBuilder::Layout;
    GameObject* panel = ModalPanel("UnitUpgradesUi", safe, L::Upgrades, 0.94f, "Upgrades", 20, {700, 90}, 72);
    UnitUpgradesUi* upgrades = View<UnitUpgradesUi>(panel);
    Ref<UnitUpgradesUi> upgradesRef = upgrades;
    std::vector<Ref<UnitUpgradeUi>> rows;
    const float rowHeight = 170;
    for (int i = 0; i < 3; ++i) {
        GameObject* row =
            Node("UnitUpgradeUi", panel, {0.5f, 1}, {0.5f, 1},
                 {0, -126 - (rowHeight + 14) * static_cast<float>(i)}, {L::Upgrades.x - 48, rowHeight});
        Panel(row, {1, 1, 1, 0.08f}, false);
        UnitUpgradeUi::Fields f;
        f.unitNameText =
            HudWidgets::Label(Node("Name", row, {0, 1}, {0, 1}, {20, -8}, {420, 70}), "", 50, {0, 0.5f}, 0);
        f.levelText =
            HudWidgets::Label(Node("Level", row, {0, 1}, {0, 1}, {440, -8}, {160, 70}), "", 44, {0, 0.5f}, 0);
        f.healthText =
            HudWidgets::Label(Node("Health", row, {0, 0}, {0, 0}, {20, 12}, {220, 70}), "", 46, {0, 0.5f}, 0);
        f.damageText = HudWidgets::Label(Node("Damage", row, {0, 0}, {0, 0}, {250, 12}, {220, 70}), "", 46,
                                         {0, 0.5f}, 0);
        GameObject* buttonObject = Node("UpgradeButton", row, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {250, 130});
        UiImage* background = Panel(buttonObject, kGold, true);
        auto* button = buttonObject->AddComponent<Button>();
        button->SetTargetGraphic(background);
        button->SetClickSound([] { SoundManager::Instance().PlayEffect("tap"); });
        f.upgradeCostText = Label(buttonObject, "", 50);
        f.upgradeButton = button;
        f.upgradeButtonBackground = background;
        auto* rowUi = row->AddComponent<UnitUpgradeUi>();
        rowUi->Configure(f);
        Ref<UnitUpgradeUi> rowRef = rowUi;
        button->AddListener([rowRef] {
            if (rowRef) rowRef->OnUpgrade();
        });
        rows.emplace_back(rowUi);
    }
    // Kinds come into the panel with the levels that bring their buildings.
    upgrades->Configure({{UnitType::Warrior, 1}, {UnitType::Archer, 3}, {UnitType::ArmoredKnight, 5}}, rows);
    MakeButton("CloseUpgradesButton", panel, {0.5f, 0}, {0, 74}, {640, 100}, "Close", [upgradesRef] {
        if (upgradesRef) upgradesRef->ClosePanel();
    });
    return upgrades;
}

}  // namespace

void HudBuilder::Build(const Options& options) {
    if (!UiSystem::Instance()) UiSystem::Install(Engine::Current());
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<RectTransform>();
    // Panels keep one size on every phone shape, upright or turned: the screen's short side is the
    // reference's 1080 units, the long side is what varies.
    hud->AddComponent<Canvas>()->SetMatchShortSide(true);
    CanvasGroup* hudGroup = hud->AddComponent<CanvasGroup>();
    GameObject* safe = GameObject::Create("SafeArea", hud);
    safe->AddComponent<RectTransform>()->Stretch();
    safe->AddComponent<SafeArea>();
    UIManager::Views views;
    const float m = Layout::Margin;

    // Resource strip, top left: wood, stone and iron (coins have their own counter).
    GameObject* storage = Node("MainStorageUi", safe, {0, 1}, {0, 1}, {m, -m}, Layout::Storage);
    Panel(storage, kPanel, false);
    std::vector<Ref<UiText>> slots;
    for (int i = 0; i < Layout::StorageSlots; ++i) {
        GameObject* slot = Node("Slot", storage, {0, 0.5f}, {0, 0.5f},
                                {Layout::SlotInset + Layout::SlotWidth * static_cast<float>(i), 0},
                                {Layout::SlotWidth, Layout::Storage.y - 10});
        slots.emplace_back(
            HudWidgets::Label(slot, "", Layout::SlotFontSize, {0.0f, 0.5f}, Layout::SlotTextMargin));
    }
    MainStorageUi* mainStorage = View<MainStorageUi>(storage);
    mainStorage->SetSlots(slots);
    views.mainStorageUi = mainStorage;

    // Coins, top right, and the menu button under them: the middle of the top edge stays open, where
    // the enemy castle shows.
    GameObject* coins = Node("CoinsUi", safe, {1, 1}, {1, 1}, {-m, -m}, Layout::Coins);
    Panel(coins, kPanel, false);
    CoinsUi* coinsUi = View<CoinsUi>(coins);
    coinsUi->SetText(Label(coins, "", Layout::CoinsFontSize));
    views.coinsUi = coinsUi;

    GameObject* settingsButtonObject =
        Node("SettingsButton", safe, {1, 1}, {1, 1}, {-m, -m - Layout::Coins.y - Layout::Gap}, Layout::Menu);
    SettingsButton* settingsButton = View<SettingsButton>(settingsButtonObject);
    Ref<SettingsButton> settingsButtonRef = settingsButton;
    Panel(settingsButtonObject, kPanel, true);
    settingsButtonObject->AddComponent<Button>()->AddListener([settingsButtonRef] {
        if (settingsButtonRef) settingsButtonRef->OnSettingsButtonDown();
    });
    Label(settingsButtonObject, "II Menu", 46);
    views.settingsButton = settingsButton;

    // The upgrades button under the menu, where a player looks for what to spend coins on; and the panel.
    GameObject* upgradesButtonObject =
        Node("UnitUpgradesButtonUi", safe, {1, 1}, {1, 1},
             {-m, -m - Layout::Coins.y - Layout::Gap - Layout::Menu.y - Layout::Gap}, Layout::UpgradesButton);
    UnitUpgradesButtonUi* upgradesButton = View<UnitUpgradesButtonUi>(upgradesButtonObject);
    Ref<UnitUpgradesButtonUi> upgradesButtonRef = upgradesButton;
    Panel(upgradesButtonObject, kPanel, true);
    upgradesButtonObject->AddComponent<Button>()->AddListener([upgradesButtonRef] {
        if (upgradesButtonRef) upgradesButtonRef->OnUnitUpgradeButton();
    });
    Label(upgradesButtonObject, "Upgrades", 44);
    views.unitUpgradesButtonUi = upgradesButton;
    views.unitUpgradesUi = BuildUpgradesPanel(safe);

    // The pace of the level under the upgrades button: 1× or 2×.
    GameObject* speedObject =
        Node("SpeedButton", safe, {1, 1}, {1, 1},
             {-m, -m - Layout::Coins.y - Layout::Menu.y - Layout::UpgradesButton.y - 3 * Layout::Gap},
             Layout::Speed);
    SpeedButtonUi* speed = View<SpeedButtonUi>(speedObject);
    Ref<SpeedButtonUi> speedRef = speed;
    Panel(speedObject, kPanel, true);
    speedObject->AddComponent<Button>()->AddListener([speedRef] {
        if (speedRef) speedRef->OnTap();
    });
    speed->Configure(Label(speedObject, "1\xC3\x97", 52));
    views.speedButton = speed;

    // Stage progress along the bottom edge, below the player's base.
    GameObject* progress = Node("BattleProgressionUi", safe, {0.5f, 0}, {0.5f, 0}, {0, m}, Layout::Progress);
    Panel(progress, {0.0f, 0.0f, 0.0f, 0.45f}, false);
    GameObject* fillArea = Node("Fill", progress, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    fillArea->GetComponent<RectTransform>()->Stretch({4, 4, 4, 4});
    Panel(fillArea, kGold, false);
    Slider* slider = progress->AddComponent<Slider>();
    slider->SetFillRect(fillArea->GetComponent<RectTransform>());
    slider->SetInteractable(false);
    std::vector<Ref<RectTransform>> markers;
    for (int i = 0; i < 6; ++i) {
        GameObject* marker =
            Node("StageMarker", progress, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, Layout::Progress.y});
        Panel(marker, {1, 1, 1, 0.9f}, false);
        markers.emplace_back(marker->GetComponent<RectTransform>());
    }
    BattleProgressionUi* battle = View<BattleProgressionUi>(progress);
    battle->Configure(slider, markers);
    views.battleProgressionUi = battle;

    // Developer panel, bottom left above the progress bar and under the menus that open over it:
    // three taps on "Cheats" hide the HUD.
    GameObject* cheats = Node("CheatsUi", safe, {0, 0}, {0, 0}, {m, Layout::CheatsBottom}, Layout::Cheats);
    Panel(cheats, kPanel, true);
    cheats->AddComponent<UIView>();
    CheatsUi* cheatsUi = cheats->AddComponent<CheatsUi>();
    cheatsUi->SetMainCanvas(hudGroup);
    auto cheat = Caller(cheatsUi);
    Button* tapArea = MakeButton("CheatTapArea", cheats, {0.5f, 1}, {0, -60}, {380, 90}, "Cheats",
                                 cheat(&CheatsUi::OnTap), {0.2f, 0.2f, 0.25f, 1.0f});
    CanvasGroup* tapAreaGroup = tapArea->gameObject()->AddComponent<CanvasGroup>();
    tapAreaGroup->SetIgnoreParentGroups(true);
    cheatsUi->SetTapArea(tapAreaGroup);
    MakeButton("CheatAddResources", cheats, {0.5f, 1}, {0, -180}, {380, 100}, "+50 each",
               cheat(&CheatsUi::OnAddResources));
    MakeButton("CheatNextLevel", cheats, {0.5f, 1}, {0, -300}, {380, 100}, "Next level",
               cheat(&CheatsUi::LoadNextLevel));
    Button* clear = MakeButton("CheatClearData", cheats, {0.5f, 1}, {0, -420}, {380, 100}, "Clear save",
                               cheat(&CheatsUi::ClearData), kDanger);
    // The question takes the button's place, so the rest of the panel stays as it was.
    GameObject* confirm =
        Node("CheatClearDataQuestion", cheats, {0.5f, 1}, {0.5f, 0.5f}, {0, -420}, {380, 100});
    MakeButton("CheatClearDataConfirm", confirm, {0, 0.5f}, {95, 0}, {185, 100}, "Wipe all",
               cheat(&CheatsUi::ConfirmClearData), kDanger);
    MakeButton("CheatClearDataCancel", confirm, {1, 0.5f}, {-95, 0}, {185, 100}, "Keep",
               cheat(&CheatsUi::CancelClearData));
    confirm->SetActive(false);
    cheatsUi->SetClearDataRows(clear->gameObject(), confirm);
    if (!options.cheats) cheats->SetActive(false);

    // Settings view, in the middle: short enough to stay clear of the top and bottom panels when the
    // phone is turned.
    GameObject* settings =
        ModalPanel("SettingsUi", safe, Layout::Settings, 0.92f, "Settings", 24, {700, 90}, 72);
    SettingsUi* settingsUi = View<SettingsUi>(settings);
    auto toggle = Caller(settingsUi);
    // Two columns: the save's switches on the left, the comforts on the right.
    auto switchRow = [&](const char* name, float x, float y, void (SettingsUi::*action)()) {
        Button* b = MakeButton(name, settings, {0.5f, 1}, {x, y}, {470, 100}, "", toggle(action));
        SettingsUi::Switch s;
        s.background = b->gameObject()->GetComponent<UiImage>();
        s.text = b->gameObject()->GetComponentInChildren<UiText>(true);
        return s;
    };
    SettingsUi::Switch sound = switchRow("SoundSwitch", -245, -174, &SettingsUi::ToggleSound);
    SettingsUi::Switch music = switchRow("MusicSwitch", -245, -294, &SettingsUi::ToggleMusic);
    SettingsUi::Switch vibration = switchRow("VibrationSwitch", -245, -414, &SettingsUi::ToggleVibration);
    settingsUi->Configure(sound, music, vibration, kButton, {0.35f, 0.35f, 0.38f, 1.0f});
    SettingsUi::Switch frameRate = switchRow("FrameRateSwitch", 245, -174, &SettingsUi::ToggleFrameRate);
    SettingsUi::Switch leftHanded = switchRow("LeftHandedSwitch", 245, -294, &SettingsUi::ToggleLeftHanded);
    MakeButton("RestartLevelButton", settings, {0.5f, 1}, {245, -414}, {470, 100}, "Restart level",
               toggle(&SettingsUi::RestartLevel), {0.25f, 0.27f, 0.32f, 1.0f});
    Ref<GameObject> safeRef = safe;
    settingsUi->ConfigureComforts(frameRate, leftHanded, [safeRef] {
        if (GameObject* area = safeRef.Get()) HudBuilder::MirrorControls(area);
    });
    MakeButton("PrivacyButton", settings, {0.5f, 0}, {-245, 194}, {470, 100}, "Privacy policy",
               toggle(&SettingsUi::ShowPrivacyPolicy), {0.25f, 0.27f, 0.32f, 1.0f});
    MakeButton("ReplayTutorialButton", settings, {0.5f, 0}, {245, 194}, {470, 100}, "Replay tutorial",
               toggle(&SettingsUi::ReplayTutorial), {0.25f, 0.27f, 0.32f, 1.0f});
    MakeButton("CloseSettingsButton", settings, {0.5f, 0}, {0, 74}, {640, 100}, "Close",
               toggle(&SettingsUi::OnCloseButtonClick));
    views.settingsUi = settingsUi;

    // Level-complete banner with its stars and their rules, the figures, and the next-level and map
    // buttons; the whole screen under it is covered.
    GameObject* complete = Node("CompleteLevelUi", safe, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    complete->GetComponent<RectTransform>()->Stretch();
    Backdrop(complete, 0.2f);
    GameObject* banner = Node("LevelCompleteLabel", complete, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0, Layout::BannerY}, Layout::Banner);
    Panel(banner, {0x3D / 255.0f, 0x7B / 255.0f, 0xE0 / 255.0f, 0.95f}, false);
    Label(Node("Title", banner, {0.5f, 1}, {0.5f, 1}, {0, -8}, {900, 120}), "Level complete!", 86);
    UiText* stars = Label(Node("Stars", banner, {0.5f, 0}, {0.5f, 0}, {0, 8}, {900, 110}), "", 100);
    stars->SetColor(kGold);
    GameObject* rules =
        Node("StarRules", complete, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, Layout::RulesY}, Layout::Rules);
    Panel(rules, {0.08f, 0.09f, 0.13f, 0.92f}, false);
    std::vector<Ref<UiText>> ruleTexts;
    for (int i = 0; i < 3; ++i) {
        GameObject* line = Node("StarRule", rules, {0.5f, 1}, {0.5f, 1}, {0, -10 - i * Layout::RuleRow},
                                {Layout::Rules.x - 60, Layout::RuleRow});
        ruleTexts.emplace_back(HudWidgets::Label(line, "", Layout::RuleFontSize, {0.0f, 0.5f}, 0));
    }
    BuildLevelStatistics(complete);
    CompleteLevelUi* completeUi = View<CompleteLevelUi>(complete);
    const float buttonsWidth = Layout::NextLevel.x + Layout::Gap + Layout::MapButton.x;
    Button* next = MakeButton("NextLevelButton", complete, {0.5f, 0.5f},
                              {(Layout::NextLevel.x - buttonsWidth) / 2, Layout::NextLevelY},
                              Layout::NextLevel, "Next level", nullptr, kGold);
    Button* mapButton = MakeButton("BannerMapButton", complete, {0.5f, 0.5f},
                                   {(buttonsWidth - Layout::MapButton.x) / 2, Layout::NextLevelY},
                                   Layout::MapButton, "Map", nullptr);
    GameObject* note = Node("ReplayNote", complete, {0.5f, 0.5f}, {0.5f, 0.5f},
                            {0, Layout::NextLevelY - Layout::NextLevel.y / 2 - 40}, {900, 60});
    UiText* noteText = HudWidgets::Label(note, "", 38);
    completeUi->Configure(next, banner->GetComponent<RectTransform>());
    completeUi->ConfigureStars(stars, ruleTexts, noteText, mapButton);
    views.completeLevelUi = completeUi;
    // Under the developer panel, whose "Next level" stays in reach on the finished level; the other
    // screens never share the screen with the banner.
    complete->transform().SetSiblingIndex(cheats->transform().SiblingIndex());

    // The level's number, name and goal as it opens, over the middle of the map; it takes no touch.
    GameObject* goalHolder =
        Node("LevelGoal", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, Layout::GoalY}, Layout::Goal);
    GameObject* goalPanel = Node("LevelGoalUi", goalHolder, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    goalPanel->GetComponent<RectTransform>()->Stretch();
    Panel(goalPanel, {0.08f, 0.09f, 0.13f, 0.9f}, false);
    UiText* goalTitle =
        Label(Node("Title", goalPanel, {0.5f, 1}, {0.5f, 1}, {0, -16}, {Layout::Goal.x, 100}), "", 64);
    UiText* goalText =
        Label(Node("Goal", goalPanel, {0.5f, 0}, {0.5f, 0}, {0, 16}, {Layout::Goal.x, 90}), "", 44);
    goalPanel->SetActive(false);
    goalHolder->AddComponent<LevelGoalUi>()->Configure(goalPanel, goalTitle, goalText);

    // Toasts, above the progress bar: what the system would show where it has no toasts itself.
    GameObject* toast = Node("ToastUi", safe, {0.5f, 0}, {0.5f, 0}, {0, Layout::ToastBottom}, Layout::Toast);
    Panel(toast, {0.05f, 0.05f, 0.07f, 0.88f}, false);
    ToastUi* toastUi = View<ToastUi>(toast);
    toastUi->SetText(Label(toast, "", 42));
    Ref<ToastUi> toastRef = toastUi;
    Toast::SetPresenter([toastRef](std::string_view message) {
        if (ToastUi* t = toastRef.Get()) t->ShowMessage(std::string(message));
    });

    // The tutorial's hint above the toasts, with the way out of it; the map beside it stays in reach.
    GameObject* tutorial = Node("TutorialUi", safe, {0.5f, 0}, {0.5f, 0},
                                {0, Layout::ToastBottom + Layout::Toast.y + Layout::Gap}, Layout::Tutorial);
    Panel(tutorial, {0.05f, 0.05f, 0.07f, 0.92f}, false);
    TutorialUi* tutorialUi = View<TutorialUi>(tutorial);
    GameObject* hint = Node("Hint", tutorial, {0, 0.5f}, {0, 0.5f}, {20, 0},
                            {Layout::Tutorial.x - Layout::TutorialSkip.x - 60, Layout::Tutorial.y - 20});
    // A hint longer than its line breaks onto the next rather than running under "Skip".
    UiText* hintText = HudWidgets::Label(hint, "", 40, {0, 0.5f}, 0);
    hintText->SetWrap(true);
    tutorialUi->Configure(hintText);
    Ref<TutorialUi> tutorialRef = tutorialUi;
    MakeButton("SkipTutorialButton", tutorial, {1, 0.5f}, {-20 - Layout::TutorialSkip.x * 0.5f, 0},
               Layout::TutorialSkip, "Skip", [tutorialRef] {
                   if (TutorialUi* t = tutorialRef.Get()) t->OnSkipButtonClick();
               });
    TutorialManager::Instance()->SetView(tutorialUi);

    // Collected pieces fly to their counters over the panels.
    GameObject* flights = GameObject::Create("CollectFlights", hud);
    flights->AddComponent<RectTransform>()->Stretch();
    flights->AddComponent<CollectFlights>()->SetCounters(mainStorage, coinsUi);

    // The screens over a level in play, over everything else of the HUD.
    views.pauseMenuUi = BuildPauseMenu(safe);
    views.campaignMapUi = BuildCampaignMap(safe);

    // Loading view over everything, to the screen's very edges, until the first level is on screen.
    GameObject* loading = Node("LoadingView", hud, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    loading->GetComponent<RectTransform>()->Stretch();
    Panel(loading, {0.05f, 0.07f, 0.09f, 1.0f}, true);
    Label(loading, "Frontline", 120);
    UIViewWrapper* loadingView = View<UIViewWrapper>(loading);
    views.loadingView = loadingView;

    UIManager::Instance()->SetViews(views);
    if (ComfortSettings::Current().LeftHanded) MirrorControls(safe);
}

// Flips anchors, pivot and x offset together and leaves y alone. A panel at anchor 1, pivot 1 and
// x -20 lands at anchor 0, pivot 0 and x 20, the same distance from the other edge; a centred
// panel with x 0 stays where it is.
void HudBuilder::MirrorControls(GameObject* area) {
    // Each panel's place flips across the middle; what is inside a panel keeps its own layout.
    for (Transform* child : area->transform().Children()) {
        auto* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        // Both anchors are read before either is written, because they trade roles: a span from
        // 0.2 to 0.6 becomes 0.4 to 0.8. Flipping each in place would leave the minimum above the
        // maximum.
        const glm::vec2 min = rect->AnchorMin(), max = rect->AnchorMax();
        rect->SetAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
        rect->SetPivot({1.0f - rect->Pivot().x, rect->Pivot().y});
        rect->SetAnchoredPosition({-rect->AnchoredPosition().x, rect->AnchoredPosition().y});
    }
}

UIViewWrapper* HudBuilder::BuildTermsView(std::function<void()> accept) {
    if (!UiSystem::Instance()) UiSystem::Install(Engine::Current());
    GameObject* root = GameObject::Create("TermsHUD");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetMatchShortSide(true);
    canvas->SetSortOrder(1);  // over the HUD, whose toasts it leaves clear below the card
    GameObject* card = Node("TermsView", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 640});
    Panel(card, {0.05f, 0.07f, 0.09f, 0.96f}, true);
    GameObject* text = Node("Text", card, {0.5f, 1}, {0.5f, 1}, {0, -40}, {820, 300});
    HudWidgets::Label(text, TermsText, 48, {0.5f, 0.5f}, 0);
    GameObject* note = Node("Note", card, {0.5f, 0}, {0.5f, 0}, {0, 196}, {820, 60});
    UiText* noteText = HudWidgets::Label(note, "", 34, {0.5f, 0.5f}, 0);
    Ref<UiText> noteRef = noteText;
    MakeButton("TermsPrivacyButton", card, {0.5f, 0}, {-215, 100}, {400, 100}, "Privacy policy",
               [noteRef] {
                   if (!Bootstrapper::ShowPrivacy())
                       if (UiText* n = noteRef.Get()) n->SetText(Bootstrapper::PrivacyUnavailableText);
               },
               {0.25f, 0.27f, 0.32f, 1.0f});
    MakeButton("AcceptTermsButton", card, {0.5f, 0}, {215, 100}, {400, 100}, "Accept", std::move(accept));
    return View<UIViewWrapper>(card);
}

}  // namespace fl
