#include "game/content/MainSceneBuilder.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/fx/Fx.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/nav/Pathfinder.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/base/ContentReport.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/BattleTemplates.h"
#include "game/content/LevelBuilder.h"
#include "game/content/Templates.h"
#include "game/content/UnitTemplates.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/PlayerManager.h"
#include "game/core/services/DynamicResolutionScaling.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/LevelStatistics.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitManager.h"

namespace fl {

void MainSceneBuilder::SetUpNavigation(int maxAgents) {
    NavSettings nav;
    nav.walkableMask = Layers::GetMask({"Ground"});
    nav.obstacleMask = Layers::GetMask({"Obstacle", "Environment"});
    nav.maxAgents = maxAgents;
    Pathfinder::Get().SetSettings(nav);
}

void MainSceneBuilder::AddPlayManagers(GameObject* managers) {
    managers->AddComponent<LayersManager>();
    managers->AddComponent<ResourcesManager>();
    managers->AddComponent<UIManager>();
    managers->AddComponent<NewGameplayManager>();
    managers->AddComponent<TutorialManager>();
    managers->AddComponent<LevelStatistics>();
    UnitManager* units = managers->AddComponent<UnitManager>();
    units->SetSquadUiTemplate([] { return UnitTemplates::MakeSquadUi(); });
    units->SetBattleMarkerTemplate([] { return BattleTemplates::MakeBattleMarker(nullptr); });
    units->SetSquadUiYPosition(Templates::Settings().Units.SquadLabelHeight);
    units->SetTemplateLabel(&UnitTemplates::TemplateLabel);
}

void MainSceneBuilder::Build(const Options& options) {
    Engine& engine = Engine::Current();
    if (!engine.GetSystem<TweenSystem>()) engine.AddSystem<TweenSystem>();
    // Touches and the UI come first: the HUD and the map both read them.
    if (!UiSystem::Instance()) UiSystem::Install(engine);

    SetUpNavigation();
    engine.Scenes().SetResolver(&LevelBuilder::BuildScene);

    GameObject* camera = GameObject::Create("Main Camera");
    // High and open enough that a portrait screen shows a map's width, and, after the opening flight,
    // the base and the enemy castle of a short level below the HUD.
    camera->transform().SetPosition({0, 28, -8});
    camera->transform().SetEulerAngles({50, 0, 0});
    Camera* view = camera->AddComponent<Camera>();
    view->SetFieldOfView(55.0f);
    // Taller phones see as far to the sides as a 9:16 one, and more of the map ahead.
    view->SetMinHorizontalFieldOfView(
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(55.0f) * 0.5f) * 9.0f / 16.0f)));
    // Turned, the map is seen closer: units two thirds of their upright size rather than half, with a
    // short level's castle still in sight above the base after the opening flight.
    view->SetLandscapeFieldOfView(47.0f);
    camera->AddComponent<CameraDragPinch>()->SetHeightLimits({12.0f, 32.0f});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(glm::normalize(glm::vec3(-0.5f, -1.0f, 0.6f)));  // from the south-east
    sun->AddComponent<DirectionalLight>();

    // Every content problem is logged with its file and place; the game goes on with defaults.
    const auto content = DataFolder::ContentPath();
    ContentReport report;
    LevelsList levels = LevelsList::Load(content / "levels.json", report);
    GameSettings settings = GameSettings::Load(content / "game_settings.json", report);
    PlayersInfo players = PlayersInfo::Load(content / "players.json", report);
    report.Log();

    GameObject* managers = GameObject::Create("Managers");
    // Before anything that builds a level: enemy groups, buildings and units read their prices and
    // statistics while they are made, and would otherwise summon a stray manager of their own.
    managers->AddComponent<BalanceManager>();
    PlayerManager* playerManager = managers->AddComponent<PlayerManager>();
    playerManager->SetPlayersInfo(std::move(players));
    AddPlayManagers(managers);
    // The "+n" of every gain rises from where it was made; without a spawner on the channel nothing shows.
    auto* gains = GameObject::Create("FloatingTexts", managers)->AddComponent<FloatingTextSpawner>();
    gains->Channel = ResourcesManager::Instance()->FloatingTextChannel();
    managers->AddComponent<DynamicResolutionScaling>();
    GameManager* game = managers->AddComponent<GameManager>();
    game->Configure(std::move(levels), std::move(settings));

    // The game's global effects: short synthesised sounds, a pulse where it helps the hand feel it.
    auto effect = [managers](const char* name, const char* sound, bool pulse) {
        GameObject* go = GameObject::Create(name, managers);
        EffectPlayer* player = go->AddComponent<EffectPlayer>();
        player->AddStep<SoundStep>(sound);
        if (pulse) player->AddStep<HapticStep>(0.4f);
        return player;
    };
    NewGameplayManager::Feedbacks feedbacks;
    feedbacks.sendSquad = effect("SendSquadFeedback", "send", true);
    feedbacks.build = effect("BuildFeedback", "build", true);
    feedbacks.unitsUpgrade = effect("UnitsUpgradeFeedback", "stage", false);
    feedbacks.unitsSpawn = effect("UnitsSpawnFeedback", "pickup", false);
    feedbacks.stageCompleted = effect("StageCompletedFeedback", "stage", true);
    feedbacks.sword = effect("SwordFeedback", "sword", false);
    feedbacks.arrow = effect("ArrowFeedback", "arrow", false);
    NewGameplayManager::Instance()->SetFeedbacks(feedbacks);
    NewGameplayManager::Instance()->SetArrowTemplate([] { return BattleTemplates::MakeCommandArrow(); });
    GameObject* music = GameObject::Create("MusicFeedback", managers);
    music->AddComponent<EffectPlayer>()->AddStep<MusicStep>("music");
    game->SetMusicFeedback(music->GetComponent<EffectPlayer>());

    HudBuilder::Build({options.cheats});
    GameObject* start = GameObject::Create("Bootstrapper");
    start->SetActive(false);
    Bootstrapper* bootstrapper = start->AddComponent<Bootstrapper>();
    bootstrapper->SetLoadingView(UIManager::Instance()->LoadingView());
    if (options.askForTerms) {
        Ref<Bootstrapper> ref = bootstrapper;
        bootstrapper->SetTermsView(HudBuilder::BuildTermsView([ref] {
            if (Bootstrapper* b = ref.Get()) b->AcceptTerms();
        }));
    }
    start->SetActive(true);
}

}  // namespace fl
