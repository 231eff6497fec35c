/*
 * Tests the heads-up display on real game objects: what it shows of the player's data, how its
 * panels lie on different screens, and what its switches and buttons do. Some tests play a loaded
 * level through Start; the layout tests build only the HUD with HudBuilder and no level scene.
 * Widgets are looked up by object name, hidden ones included. After a change, a test runs frames
 * when behaviour has to catch up, or calls Layout when only rectangles are needed. The data,
 * settings, time scale and UI system are shared, so several tests put back what they changed.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Core.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/WebLink.h"
#include "engine/ui/Ui.h"
#include "game/content/LevelFile.h"
#include "game/content/TutorialTemplates.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelsList.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "game/tutorial/TutorialUi.h"
#include "game/ui/BattleProgressionUi.h"
#include "game/ui/CheatsUi.h"
#include "game/ui/CompleteLevelUi.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/MainStorageUi.h"
#include "game/ui/SettingsUi.h"
#include "game/ui/ToastUi.h"
#include "game/ui/UIManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

// Adds to the game fixture a way to start a level with a given number of stages and a lookup of
// components by object name.
class Hud : public test::GameFixture {
  protected:
    // The level has to be added before the managers start and the managers have to run before
    // scene 0 is loaded. The frames afterwards let the scene come up before a test looks at it.
    void Start(int stages) {
        AddLevel("level", SimpleLevel(stages, 1));
        StartManagers(true);
        GameManager::Instance()->LoadLevelScene(0);
        Frames(6);
    }
    // The search includes inactive objects, since many panels start hidden. It gives the first
    // match or null, and most callers use the result directly, so renaming an object in the HUD
    // breaks the tests here.
    template <class T>
    static T* Find(const char* name) {
        for (T* c : FindObjectsOfType<T>(true))
            if (c->gameObject()->Name() == name) return c;
        return nullptr;
    }
};

TEST_F(Hud, StorageShowsEveryResourceButCoinsOnePerSlot) {
    Start(1);
    PlayerData& data = PlayerData::Instance();
    data.AddResource(1, 5);
    data.AddResource(2, 7);
    // Adding 0 still makes an entry, and an entry is enough for a slot. Id 2 is the coins, which
    // have their own panel, and id 4 is not added, so the third slot stays hidden.
    data.AddResource(3, 0);
    std::vector<UiText*> shown;
    // The panel may hold other texts; those of the slots are known by their parent's name.
    for (UiText* t :
         UIManager::Instance()->MainStorageUi()->gameObject()->GetComponentsInChildren<UiText>(true))
        if (t->gameObject()->transform().Parent()->gameObject().Name() == "Slot") shown.push_back(t);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->Text(), "<sprite name=\"RI_Wood\"> 5");
    EXPECT_EQ(shown[1]->Text(), "<sprite name=\"RI_Stone\"> 0") << "entries with 0 are shown, coins are not";
    EXPECT_FALSE(shown[2]->gameObject()->ActiveSelf());
    UiText* coins = UIManager::Instance()->CoinsUi()->gameObject()->GetComponentInChildren<UiText>();
    EXPECT_EQ(coins->Text(), "<sprite name=\"RI_Coin\"> 7");
}

TEST_F(Hud, ProgressMarkersDivideTheBarByStages) {
    struct Case {
        int stages;
        int visible;
    };
    for (Case c : {Case{1, 0}, Case{4, 3}}) {
        // Each case needs a fresh game, so the fixture is taken down and set up by hand. The list
        // of levels is cleared too, because Start adds one and then loads index 0, which must be
        // the new level.
        TearDown();
        SetUp();
        levels.clear();
        Start(c.stages);
        Frames(2);
        auto* battle = static_cast<BattleProgressionUi*>(UIManager::Instance()->BattleProgressionUi());
        std::vector<RectTransform*> markers;
        for (RectTransform* r : battle->gameObject()->GetComponentsInChildren<RectTransform>(true))
            if (r->gameObject()->Name() == "StageMarker") markers.push_back(r);
        const float w = battle->gameObject()->GetComponent<RectTransform>()->GetRect().size.x;
        int visible = 0;
        // The counter is also the marker's expected place, so visible markers must come in order
        // from left to right. With 4 stages they stand at 1/4, 2/4 and 3/4 of the width; the bar's
        // end gets none.
        for (RectTransform* m : markers) {
            if (!m->gameObject()->ActiveSelf()) continue;
            ++visible;
            EXPECT_NEAR(m->AnchoredPosition().x, w / c.stages * visible, 1e-3) << c.stages << " stages";
        }
        EXPECT_EQ(visible, c.visible) << c.stages << " stages";
    }
}

TEST_F(Hud, BannerShowsOnceAndItsButtonWakesOnRealTime) {
    Start(1);
    auto* complete = static_cast<CompleteLevelUi*>(UIManager::Instance()->CompleteLevelUi());
    RectTransform* banner = Find<RectTransform>("LevelCompleteLabel");
    // The resting place has to be read before ShowView moves the banner.
    const glm::vec2 rest = banner->AnchoredPosition();
    complete->ShowView();
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, rest.y + 500) << "it drops in from above";
    Frames(6);
    const float falling = banner->AnchoredPosition().y;
    EXPECT_LT(falling, rest.y + 500);
    complete->ShowView();  // already shown: nothing restarts
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, falling);
    // With the 6 frames before, this is long enough for the banner to land and still too short for
    // the button to appear.
    Frames(70);
    EXPECT_NEAR(banner->AnchoredPosition().y, rest.y, 1e-3);

    Button* next = Find<Button>("NextLevelButton");
    EXPECT_FALSE(next->gameObject()->ActiveSelf());
    // With scaled time at a standstill, only a timer on real time can wake the button. 95 frames
    // at 60 a second are about 1.58 s, more than the 1.5 s even without the frames already run.
    Time::SetTimeScale(0.0f);
    Frames(95);
    EXPECT_TRUE(next->gameObject()->ActiveSelf()) << "1.5 s of real time, whatever the time scale";
    // The time scale is global; left at 0 it would stop time for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(Hud, SwitchesApplyToTheirOwnChannelAndVibrationPulsesOnlyWhenToggled) {
    Start(1);
    SoundManager& sound = SoundManager::Instance();
    auto* settings = static_cast<SettingsUi*>(UIManager::Instance()->SettingsUi());
    // Pulses are counted globally, so the count starts again from zero here.
    Haptics::ResetCount();
    Bootstrapper::SetSettings();  // start-up: no pulse
    EXPECT_EQ(Haptics::PulsesPlayed(), 0);
    settings->ToggleMusic();
    EXPECT_TRUE(sound.IsMuted(SoundChannel::Music));
    EXPECT_FALSE(sound.IsMuted(SoundChannel::Effects));
    EXPECT_FALSE(PlayerData::Instance().MusicOn);
    // The volume is changed while the channel is muted. Switching the music on again must lift the
    // mute and also bring the volume back to full, not keep the 0.2.
    sound.SetVolume(SoundChannel::Music, 0.2f);
    settings->ToggleMusic();
    EXPECT_FALSE(sound.IsMuted(SoundChannel::Music));
    EXPECT_FLOAT_EQ(sound.Volume(SoundChannel::Music), 1.0f);

    // Vibration starts switched on, so the first toggle turns it off in silence and only the
    // second one pulses.
    settings->ToggleVibration();  // off
    settings->ToggleVibration();  // on again, with one confirmation pulse
    EXPECT_EQ(Haptics::PulsesPlayed(), 1);
    UiText* label = Find<Button>("MusicSwitch")->gameObject()->GetComponentInChildren<UiText>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Music: ON");
}

// A left-handed player gets the controls on the other side; toggling again puts them back, and the
// choice is written beside the save at once.
TEST_F(Hud, LeftHandedMirrorsTheControlsAndTheFrameRateCapAppliesAtOnce) {
    Start(1);
    // The settings are read again here and at the end, so that neither this test nor a later one
    // works with values left in memory.
    ComfortSettings::Reload();
    UiSystem* ui = UiSystem::Instance();
    ui->SetScreenSize({540, 960});
    Find<RectTransform>("SettingsButton")->gameObject()->SetActive(true);
    // Screen rectangles are up to date only after Layout, so it is called again after each
    // mirroring.
    ui->Layout();
    // 270 is half of the 540 wide screen, so the checks below say on which side the whole button
    // lies.
    const RectTransform::Rect before = Find<RectTransform>("SettingsButton")->ScreenRect();
    EXPECT_GT(before.min.x, 270.0f) << "right-handed: the menu button on the right";
    auto* settings = static_cast<SettingsUi*>(UIManager::Instance()->SettingsUi());
    settings->ToggleLeftHanded();
    ui->Layout();
    const RectTransform::Rect mirrored = Find<RectTransform>("SettingsButton")->ScreenRect();
    EXPECT_LT(mirrored.Max().x, 270.0f) << "left-handed: on the left";
    // Mirroring swaps the margins: a button whose right edge was at 530 would now begin at 540 -
    // 530 = 10. Its height on the screen must not change.
    EXPECT_NEAR(mirrored.min.x, 540.0f - before.Max().x, 0.5f);
    EXPECT_NEAR(mirrored.min.y, before.min.y, 0.5f);
    // This loads the file itself instead of asking the settings in memory, which proves that the
    // choice was written at once.
    EXPECT_TRUE(ComfortSettings::Load(ComfortSettings::Path()).LeftHanded);
    UiText* label = Find<Button>("LeftHandedSwitch")->gameObject()->GetComponentInChildren<UiText>(true);
    EXPECT_EQ(label->Text(), "Left-handed: ON");
    settings->ToggleLeftHanded();
    ui->Layout();
    EXPECT_NEAR(Find<RectTransform>("SettingsButton")->ScreenRect().min.x, before.min.x, 0.5f);

    // The cap switches between 60 and 30. The first toggle must reach both the running frame rate
    // and the file.
    settings->ToggleFrameRate();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    EXPECT_EQ(ComfortSettings::Load(ComfortSettings::Path()).FrameRateCap, 30);
    settings->ToggleFrameRate();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    ComfortSettings::Reload();
}

// The comparisons are strict, so panels that only touch do not overlap: 0 to 10 and 10 to 20 are
// apart.
bool Overlap(const RectTransform::Rect& a, const RectTransform::Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST_F(Hud, PanelsStayApartAndInsideTheSafeAreaOnEveryPhoneShape) {
    AddLevel("level", SimpleLevel(1, 1));
    StartManagers(false);
    // Only the HUD is built, without a level, since the test is about rectangles alone.
    HudBuilder::Build({true});
    // Every panel at once: any of them may be up when the phone is turned.
    for (const char* name :
         {"MainStorageUi", "CoinsUi", "SettingsButton", "UnitUpgradesButtonUi", "SpeedButton",
          "BattleProgressionUi", "CheatsUi", "SettingsUi", "CompleteLevelUi", "NextLevelButton",
          "BannerMapButton", "PauseMenuUi", "CampaignMapUi"})
        Find<RectTransform>(name)->gameObject()->SetActive(true);
    // Panels that share the screen: in play, with the settings or the pause menu open, and on the
    // finished level (whose cover hides the HUD's buttons). The developer panel lies under the settings
    // by design.
    const std::vector<std::vector<const char*>> together = {
        {"MainStorageUi", "CoinsUi", "SettingsButton", "UnitUpgradesButtonUi", "SpeedButton",
         "BattleProgressionUi", "CheatsUi"},
        {"MainStorageUi", "CoinsUi", "BattleProgressionUi", "SettingsUi"},
        {"MainStorageUi", "CoinsUi", "BattleProgressionUi", "PauseMenuUi"},
        {"CoinsUi", "LevelCompleteLabel", "StarRules", "LevelStatisticsUi", "NextLevelButton",
         "BannerMapButton"},
    };
    struct Shape {
        glm::ivec2 size;
        glm::vec4 insets;  // left, bottom, right, top
    };
    const Shape shapes[] = {
        {{540, 960}, {}},                  // 9:16
        {{540, 1170}, {}},                 // 9:19.5, most phones sold today
        {{540, 1260}, {}},                 // 9:21
        {{360, 1000}, {}},                 // narrower still
        {{1080, 2400}, {0, 63, 0, 120}},   // a notch and a gesture bar
        {{960, 540}, {}},                  // turned
        {{1260, 540}, {}},                 // turned 9:21
        {{2340, 1080}, {120, 40, 120, 0}}  // turned, the notch at the side
    };
    UiSystem* ui = UiSystem::Instance();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.size.x) + " x " + std::to_string(shape.size.y));
        // The size and the insets both have to be set before Layout, as the safe area follows from
        // the two together.
        ui->SetScreenSize(shape.size);
        ui->SetSafeAreaInsets(shape.insets);
        ui->Layout();
        // Insets are taken off each side. For 1080 x 2400 with 63 below and 120 above, the safe
        // area runs from y 63 to 2280 over the full width.
        const glm::vec2 safeMin(shape.insets.x, shape.insets.y);
        const glm::vec2 safeMax = glm::vec2(shape.size) - glm::vec2(shape.insets.z, shape.insets.w);
        for (const auto& group : together) {
            for (size_t i = 0; i < group.size(); ++i) {
                const RectTransform::Rect a = Find<RectTransform>(group[i])->ScreenRect();
                // Half a pixel of tolerance allows for rounding in the layout.
                EXPECT_TRUE(a.min.x >= safeMin.x - 0.5f && a.min.y >= safeMin.y - 0.5f &&
                            a.Max().x <= safeMax.x + 0.5f && a.Max().y <= safeMax.y + 0.5f)
                    << group[i] << " leaves the safe area";
                // Starting at i + 1 compares each pair once and no panel with itself.
                for (size_t j = i + 1; j < group.size(); ++j)
                    EXPECT_FALSE(Overlap(a, Find<RectTransform>(group[j])->ScreenRect()))
                        << group[i] << " and " << group[j] << " overlap";
            }
        }
    }
    // The insets are cleared so that the UI system does not keep the last phone's notch.
    ui->SetSafeAreaInsets({});
}

// Every hint the shipped levels give, and each kind's own, wraps inside its box beside "Skip", upright
// or turned, with the controls on either side.
TEST_F(Hud, EveryTutorialHintFitsItsBoxBesideSkipOnEveryShapeAndSide) {
    AddLevel("level", SimpleLevel(1, 1));
    StartManagers(false);
    HudBuilder::Build({false});
    std::vector<std::string> hints;
    // The shipped content is found through this environment variable, which must be set for the
    // test to run.
    const auto content = std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR"));
    ContentReport report;
    const LevelsList list = LevelsList::Load(content / "levels.json", report);
    // Levels that do not load are passed over; the check after the loop makes sure that some hints
    // were found at all.
    for (const LevelInfo& info : list.Levels())
        if (auto level = LevelFile::Load(content / "levels" / (info.SceneName + ".json"), report))
            for (const TutorialStepData& step : level->tutorial) {
                // A step with its own text adds two hints, that text and the default for its kind,
                // so the default is measured even where the level replaces it.
                if (!step.text.empty()) hints.push_back(step.text);
                hints.push_back(TutorialTemplates::DefaultHint(step));
            }
    ASSERT_FALSE(hints.empty()) << "the first level teaches";
    auto* tutorial = Find<TutorialUi>("TutorialUi");
    ASSERT_NE(tutorial, nullptr);
    UiText* hint = Find<RectTransform>("Hint")->gameObject()->GetComponentInChildren<UiText>(true);
    ASSERT_NE(hint, nullptr);
    UiSystem* ui = UiSystem::Instance();
    GameObject* safe = Find<RectTransform>("SafeArea")->gameObject();
    for (bool leftHanded : {false, true}) {
        // The controls are mirrored once, before the second pass over the shapes. A second call
        // undoes the first, which is how the test ends.
        if (leftHanded) HudBuilder::MirrorControls(safe);
        for (glm::ivec2 shape : {glm::ivec2{540, 960}, {540, 1260}, {360, 1000}, {960, 540}, {1260, 540}}) {
            SCOPED_TRACE(std::to_string(shape.x) + " x " + std::to_string(shape.y) +
                         (leftHanded ? ", left-handed" : ""));
            ui->SetScreenSize(shape);
            for (const std::string& text : hints) {
                tutorial->ShowHint(text);
                ui->Layout();
                const RectTransform* rect = hint->GetComponent<RectTransform>();
                const glm::vec2 box = rect->GetRect().size;
                // The quads are laid out from the top of the box with y running downwards as
                // negative numbers, so the foot of a box 40 high is at -40 and a text with too
                // many lines falls below it.
                for (const TextLayout::Quad& q : hint->Layout(box).Quads()) {
                    EXPECT_LE(q.max.x, box.x + 0.5f) << '"' << text << "\" runs past its box";
                    EXPECT_GE(q.min.y, -box.y - 0.5f) << '"' << text << "\" runs out of its box's foot";
                }
                const RectTransform::Rect hintOnScreen = rect->ScreenRect();
                // Fitting the box is not enough: the box itself has to stay clear of the skip
                // button and within the screen's width.
                EXPECT_FALSE(Overlap(hintOnScreen, Find<RectTransform>("SkipTutorialButton")->ScreenRect()));
                EXPECT_TRUE(hintOnScreen.min.x >= 0 && hintOnScreen.Max().x <= static_cast<float>(shape.x));
            }
        }
    }
    HudBuilder::MirrorControls(safe);
}

// The panels that carry figures over the map hide what lies under them: units and plates must not show
// through the numbers.
TEST_F(Hud, PanelsUnderFiguresAreAllButOpaque) {
    AddLevel("level", SimpleLevel(1, 1));
    StartManagers(false);
    HudBuilder::Build({false});
    struct Case {
        const char* panel;
        float alpha;  // at least
    };
    for (Case c :
         {Case{"MainStorageUi", 0.88f}, Case{"CoinsUi", 0.88f}, Case{"SettingsButton", 0.88f},
          Case{"UnitUpgradesButtonUi", 0.88f}, Case{"TutorialUi", 0.88f}, Case{"LevelStatisticsUi", 1.0f}}) {
        UiImage* image = Find<RectTransform>(c.panel)->GetComponent<UiImage>();
        ASSERT_NE(image, nullptr) << c.panel;
        // The fourth colour component is the opacity. The limits are minimums, so a panel may be
        // made more solid without touching the test.
        EXPECT_GE(image->Color().w, c.alpha) << c.panel;
    }
}

TEST_F(Hud, TheStripAndTheCoinsHoldFourDigitsWithTheirIcons) {
    Start(1);
    PlayerData& data = PlayerData::Instance();
    // Ids 1 to 4 all get an entry, which fills the three slots of the strip and the coin panel:
    // four texts in all.
    for (int id = 1; id <= 4; ++id)
        data.AddResource(id, 9999);
    UiSystem::Instance()->Layout();
    std::vector<UiText*> texts;
    for (UiText* t :
         UIManager::Instance()->MainStorageUi()->gameObject()->GetComponentsInChildren<UiText>(true))
        texts.push_back(t);
    texts.push_back(UIManager::Instance()->CoinsUi()->gameObject()->GetComponentInChildren<UiText>());
    ASSERT_EQ(texts.size(), 4u);
    for (UiText* t : texts) {
        ASSERT_NE(t->Text().find("9999"), std::string::npos) << t->Text();
        const float room = t->GetComponent<RectTransform>()->GetRect().size.x;
        // PreferredSize is the width the text asks for, and it has to fit the width its rectangle
        // was given by the layout.
        EXPECT_LE(t->PreferredSize().x, room)
            << t->Text() << " needs " << t->PreferredSize().x << ", has " << room;
    }
}

TEST_F(Hud, APrivacyLinkThatCannotBeOpenedSaysSoOnScreen) {
    Start(1);
    // The two flags are separate because the toast does not depend on the system alone: without an
    // address it shows even though the system would have opened one.
    struct Case {
        const char* what;
        const char* address;
        bool opens;  // what the system answers
        bool toast;
    };
    const Case cases[] = {
        {"no address in the settings", "", true, true},
        {"the system cannot open it", "https://frontline.example/privacy", false, true},
        {"it opens", "https://frontline.example/privacy", true, false},
    };
    auto* settings = static_cast<SettingsUi*>(UIManager::Instance()->SettingsUi());
    ToastUi* toast = FindObjectOfType<ToastUi>(true);
    ASSERT_NE(toast, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder / "game_settings.json";
        test::TempFolder::WriteText(file, std::string("{ \"privacyPolicyUrl\": \"") + c.address + "\" }");
        ContentReport report;
        // The address takes the same way as in the game: it is written to a settings file, loaded
        // from there and handed to the manager.
        GameManager::Instance()->Configure(LevelsList(levels), GameSettings::Load(file, report));
        int opened = 0;
        WebLink::Launcher previous = WebLink::SetLauncher([&](const std::string&) {
            ++opened;
            return c.opens;
        });
        // The capture must begin before the privacy policy is asked for, or it would miss the
        // message.
        test::LogCapture log;
        settings->ShowPrivacyPolicy();
        WebLink::SetLauncher(previous);
        // With an address the launcher is asked exactly once, even if it then refuses; without one
        // it is not asked.
        EXPECT_EQ(opened, c.address[0] ? 1 : 0);
        EXPECT_EQ(log.Contains(Bootstrapper::PrivacyUnavailableText), c.toast);
        Frames(2);
        EXPECT_EQ(toast->gameObject()->ActiveSelf(), c.toast) << "shown on the screen";
        if (c.toast) {
            EXPECT_EQ(toast->Message(), Bootstrapper::PrivacyUnavailableText);
            // At 60 frames a second this is the toast's full time plus half a second to spare.
            Frames(static_cast<int>(ToastUi::ShownSeconds * 60) + 30);
            EXPECT_FALSE(toast->gameObject()->ActiveSelf()) << "and gone a moment later";
        }
    }
}

TEST_F(Hud, ThreeTapsOnTheCheatsAreaHideTheHudAndThreeMoreShowIt) {
    AddLevel("level", SimpleLevel(1, 1));
    StartManagers(false);
    HudBuilder::Build({true});
    CheatsUi* cheats = FindObjectOfType<CheatsUi>();
    ASSERT_NE(cheats, nullptr);
    CanvasGroup* hud = Find<CanvasGroup>("HUD");
    // Two taps must change nothing. The third hides the HUD by setting its opacity to 0, and the
    // count then starts over, so three further taps bring it back.
    cheats->OnTap();
    cheats->OnTap();
    EXPECT_FLOAT_EQ(hud->Alpha(), 1.0f);
    cheats->OnTap();
    EXPECT_FLOAT_EQ(hud->Alpha(), 0.0f);
    for (int i = 0; i < 3; ++i)
        cheats->OnTap();
    EXPECT_FLOAT_EQ(hud->Alpha(), 1.0f);

    // One press gives 50 of each of the four resources, on top of the nothing the player had.
    cheats->OnAddResources();
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(PlayerData::Instance().GetResource(id), 50);
}

}  // namespace
}  // namespace fl
