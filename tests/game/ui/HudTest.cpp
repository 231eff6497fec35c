#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Core.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Ui.h"
#include "game/core/Bootstrapper.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/ui/BattleProgressionUi.h"
#include "game/ui/CheatsUi.h"
#include "game/ui/CompleteLevelUi.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/MainStorageUi.h"
#include "game/ui/SettingsUi.h"
#include "game/ui/UIManager.h"
#include "support/GameFixture.h"

namespace fl {
namespace {

class Hud : public test::GameFixture {
  protected:
    void Start(int stages) {
        AddLevel("level", SimpleLevel(stages, 1));
        StartManagers(true);
        GameManager::Instance()->LoadLevelScene(0);
        Frames(6);
    }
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
    data.AddResource(3, 0);
    std::vector<UiText*> shown;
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
    const glm::vec2 rest = banner->AnchoredPosition();
    complete->ShowView();
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, rest.y + 500) << "it drops in from above";
    Frames(6);
    const float falling = banner->AnchoredPosition().y;
    EXPECT_LT(falling, rest.y + 500);
    complete->ShowView();  // already shown: nothing restarts
    EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, falling);
    Frames(70);
    EXPECT_NEAR(banner->AnchoredPosition().y, rest.y, 1e-3);

    Button* next = Find<Button>("NextLevelButton");
    EXPECT_FALSE(next->gameObject()->ActiveSelf());
    Time::SetTimeScale(0.0f);
    Frames(95);
    EXPECT_TRUE(next->gameObject()->ActiveSelf()) << "1.5 s of real time, whatever the time scale";
    Time::SetTimeScale(1.0f);
}

TEST_F(Hud, SwitchesApplyToTheirOwnChannelAndVibrationPulsesOnlyWhenToggled) {
    Start(1);
    SoundManager& sound = SoundManager::Instance();
    auto* settings = static_cast<SettingsUi*>(UIManager::Instance()->SettingsUi());
    Haptics::ResetCount();
    Bootstrapper::SetSettings();  // start-up: no pulse
    EXPECT_EQ(Haptics::PulsesPlayed(), 0);
    settings->ToggleMusic();
    EXPECT_TRUE(sound.IsMuted(SoundChannel::Music));
    EXPECT_FALSE(sound.IsMuted(SoundChannel::Effects));
    EXPECT_FALSE(PlayerData::Instance().MusicOn);
    sound.SetVolume(SoundChannel::Music, 0.2f);
    settings->ToggleMusic();
    EXPECT_FALSE(sound.IsMuted(SoundChannel::Music));
    EXPECT_FLOAT_EQ(sound.Volume(SoundChannel::Music), 1.0f);

    settings->ToggleVibration();  // off
    settings->ToggleVibration();  // on again, with one confirmation pulse
    EXPECT_EQ(Haptics::PulsesPlayed(), 1);
    UiText* label = Find<Button>("MusicSwitch")->gameObject()->GetComponentInChildren<UiText>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Music: ON");
}

TEST_F(Hud, ThreeTapsOnTheCheatsAreaHideTheHudAndThreeMoreShowIt) {
    AddLevel("level", SimpleLevel(1, 1));
    StartManagers(false);
    HudBuilder::Build({true});
    CheatsUi* cheats = FindObjectOfType<CheatsUi>();
    ASSERT_NE(cheats, nullptr);
    CanvasGroup* hud = Find<CanvasGroup>("HUD");
    cheats->OnTap();
    cheats->OnTap();
    EXPECT_FLOAT_EQ(hud->Alpha(), 1.0f);
    cheats->OnTap();
    EXPECT_FLOAT_EQ(hud->Alpha(), 0.0f);
    for (int i = 0; i < 3; ++i)
        cheats->OnTap();
    EXPECT_FLOAT_EQ(hud->Alpha(), 1.0f);

    cheats->OnAddResources();
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(PlayerData::Instance().GetResource(id), 50);
}

}  // namespace
}  // namespace fl
