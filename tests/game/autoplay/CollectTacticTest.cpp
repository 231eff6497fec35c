// A piece a tap cannot take (it lies under a spot's buy button, which takes the tap) must not keep the
// autoplayer tapping it for ever: the stage's enemies are still attacked. Found on level 12, where a
// coin fell under the archery spot's panel and two towers stood for twenty minutes.
#include "game/autoplay/CollectTactic.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/AttackTactic.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/base/SingletonBase.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpotGui.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

struct CommandProbe {
    int commands = 0;
    void OnCommand() { ++commands; }
};

TEST(CollectTactic, APieceUnderAButtonNeverKeepsTheSquadsFromTheEnemies) {
    SingletonBase::SetQuitting(false);
    PlayerData::DestroyInstance();
    test::TempFolder folder;
    DataFolder::SetOverride(folder.Path());
    {
        Engine engine(1);
        // Pick-ups first, then the army, as the full player ranks them.
        auto bot = std::make_unique<AutoPlayer>(AutoPlayer::Options{});
        bot->AddTactic(std::make_unique<CollectTactic>());
        bot->AddTactic(std::make_unique<AttackTactic>());
        const AutoPlayer* player = bot.get();  // owned by the touch input for the engine's life
        engine.AddSystem<TouchInput>(std::move(bot));
        UiSystem::Install(engine).SetScreenSize({540, 960});
        MainSceneBuilder::Build({});
        Camera::Main()->SetPixelSize({540, 960});
        auto play = [&](const std::function<bool()>& done, float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
                engine.Frame(1.0f / 60.0f);
            return done();
        };
        // Into play: the opening flight over, the camera taking drags.
        ASSERT_TRUE(play([] { return GameManager::Instance()->LevelInitialized(); }, 10.0f));
        play([] { return false; }, 4.0f);

        // A barracks standing and the stock to buy its warriors: the spot's buy button shows.
        for (BuildingBase* building : FindObjectsOfType<BuildingBase>())
            building->Build(true);
        for (int resource : {1, 2, 3, 4})
            PlayerData::Instance().AddResource(resource, 500);
        play([] { return false; }, 0.5f);

        // Coins laid on the ground just under the buy buttons on show, a few apiece: tapped in turn, each
        // rests while its tap is answered, and the next one is there.
        UiSystem::Instance()->Layout();
        std::vector<Resource*> coins;
        for (UnitSpotGui* gui : FindObjectsOfType<UnitSpotGui>()) {
            Button* buy = gui->BuyButton();
            if (!buy || !buy->IsActiveAndEnabled()) continue;
            const glm::vec2 centre = buy->GetComponent<RectTransform>()->ScreenRect().Center();
            for (float dx : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}) {
                const Ray ray = Camera::Main()->ScreenPointToRay(centre + glm::vec2(dx, 0.0f));
                ASSERT_LT(ray.direction.y, 0.0f);
                Resource* coin = ResourcesManager::Instance()->GetResourceById(2, 1);
                ASSERT_NE(coin, nullptr);
                coin->transform().SetPosition(ray.origin + ray.direction * (-ray.origin.y / ray.direction.y));
                coins.push_back(coin);
            }
        }
        ASSERT_GE(coins.size(), 5u);

        CommandProbe probe;
        EventBus::Global().Register(InGameEvents::PlayerDidCommand, &probe, &CommandProbe::OnCommand);
        const int before = player->Gestures();
        play([] { return false; }, 60.0f);
        EventBus::Global().Unregister(InGameEvents::PlayerDidCommand, &probe, &CommandProbe::OnCommand);
        // A few taps each, then they are left: the rest of the minute goes to the squads.
        const int taps = player->Gestures() - before - probe.commands;
        EXPECT_LE(taps, static_cast<int>(coins.size()) * (CollectTactic::kTapsBeforeGivingUp + 1) + 10)
            << "the bot tapped coins its taps cannot take for the whole minute";
        EXPECT_GT(probe.commands, 0) << "the squads stood at home while the bot tapped the coins";
    }
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
}

}  // namespace
}  // namespace fl
