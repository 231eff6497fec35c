// The whole per-frame cost of a battle: N player fighters against N enemy fighters (half of each side
// archers) on a 60 × 120 map with 20 buildings; units, fights, the crowd and physics, on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/MeleeField.h"
#include "engine/core/Core.h"
#include "engine/core/Layers.h"
#include "engine/nav/Pathfinder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/BattleTemplates.h"
#include "game/content/LevelBuilder.h"
#include "game/content/MainSceneBuilder.h"
#include "game/content/UnitTemplates.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitManager.h"
#include "game/units/WarriorUnit.h"

namespace {

using namespace fl;

// Sets up a battle between two armies in an engine with no renderer and times single frames of it.
// The Battle constructor makes the engine and managers, then the map and the enemy groups, starts
// the level, and only then adds the player squads and sends each one at an enemy group.
// BM_BattleFrame plays 300 frames off the clock and then times one Frame per iteration, so later
// iterations measure a later stage of the same fight. The managers, the player data and the folder
// override are process-wide, so two Battles must not be alive at once.
constexpr int kSquad = 10;

struct Battle {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "frontline-battle-bench";
    std::unique_ptr<Engine> engine;
    std::vector<std::vector<Ref<Unit>>> squads;
    std::vector<GroupOfEnemies*> groups;

    explicit Battle(int perSide) {
        std::filesystem::create_directories(folder);
        // The override and the dropped player data come before the engine, so the game starts from
        // data read in this folder and carries nothing over from an earlier Battle.
        DataFolder::SetOverride(folder);
        PlayerData::DestroyInstance();
        engine = std::make_unique<Engine>(5);
        engine->AddSystem<TweenSystem>();
        MainSceneBuilder::SetUpNavigation(2048);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* managers = GameObject::Create("Managers");
        MainSceneBuilder::AddPlayManagers(managers);
        managers->AddComponent<GameManager>();

        GameObject* map = LevelBuilder::Build(bench::MeleeField());
        Random& rnd = engine->GetRandom();
        for (int i = 0; i < 20; ++i) {  // buildings along both flanks, out of the lane the armies meet in
            GameObject* b = GameObject::Create("Building", map);
            b->SetLayer(Layers::NameToLayer("Obstacle"));
            // Odd buildings go to the right flank and even ones to the left. i / 2 is an integer
            // division, so two buildings share a row: 6 and 7 both get z = 6 + 3 × 11 = 39.
            const float x = (i % 2 ? 1.0f : -1.0f) * rnd.Range(20.0f, 27.0f);
            b->transform().SetPosition({x, 1, 6.0f + static_cast<float>(i / 2) * 11.0f});
            b->AddComponent<BoxCollider>()->SetSize({rnd.Range(2.0f, 4.0f), 2, rnd.Range(2.0f, 4.0f)});
        }

        MapStage* first = map->GetComponentsInChildren<MapStage>().front();
        const int columns = 25;
        // Opens a group while fighters are left, and the inner test cuts the last one short: 40 a
        // side make 4 groups of 10, while 45 would make a fifth of 5.
        for (int g = 0; g * kSquad < perSide; ++g) {
            std::vector<std::pair<UnitType, glm::vec3>> fighters;
            for (int k = 0; k < kSquad && g * kSquad + k < perSide; ++k) {
                const int i = g * kSquad + k;
                // Ranks of 25 fill x from -18 to 18. Fighter 30 is column 5 of rank 1, which puts
                // it at x -10.5, z 63.2.
                const glm::vec3 at{-18.0f + static_cast<float>(i % columns) * 1.5f, 0,
                                   62.0f + static_cast<float>(i / columns) * 1.2f};
                fighters.push_back({i % 2 ? UnitType::Archer : UnitType::Warrior, at});
            }
            groups.push_back(BattleTemplates::MakeEnemyGroup(1, fighters, first->gameObject()));
        }
        NewGameplayManager::Instance()->InitializeMap(LevelInfo{}, nullptr);

        UnitManager* units = UnitManager::Instance();
        for (int g = 0; g * kSquad < perSide; ++g) {
            std::vector<Ref<Unit>> squad;
            for (int k = 0; k < kSquad && g * kSquad + k < perSide; ++k) {
                const int i = g * kSquad + k;
                Unit* u = UnitTemplates::MakeUnit(i % 2 ? UnitType::Archer : UnitType::Warrior, false);
                // The same columns as the enemy's, but the ranks run back from z 53, so the two
                // front ranks start 9 apart.
                u->transform().SetPosition({-18.0f + static_cast<float>(i % columns) * 1.5f, 0,
                                            53.0f - static_cast<float>(i / columns) * 1.2f});
                squad.emplace_back(u);
            }
            // The group is made before the squad is moved into the list; the other way round it
            // would be given a moved-from vector.
            units->CreatePlayerUnitsGroup(squad);
            squads.push_back(std::move(squad));
        }
        engine->RunFrames(2);
        // Every squad marches on the group facing it, as a drag from its spot would send it.
        for (size_t s = 0; s < squads.size(); ++s) {
            // Both lists come from the same loop bounds and pair one to one, so the min only
            // guards against more squads than groups. With no fighters size() - 1 would wrap, but
            // then there are no squads and the loop doesn't run.
            GroupOfEnemies* group = groups[std::min(s, groups.size() - 1)];
            auto members = group->GetFightingUnits();
            IFightingUnit* target = members.front().Get();
            const glm::vec3 at = target->GetGameObject()->transform().Position();
            units->MoveGroupTo(squads[s], at, UnitStatus::MovingToFight, UnitStatus::Fighting, nullptr);
            // The march order goes to the whole squad, while the fight is opened between its first
            // unit and the group's first. The cast crosses from Unit to the fighting interface and
            // would give null for a unit without it.
            units->CreateNewFight(dynamic_cast<IFightingUnit*>(squads[s].front().Get()), target);
        }
    }
    ~Battle() {
        // The engine goes while the player data and the override still stand, so its objects can
        // use both as they are torn down. The folder is removed last, once nothing points to it.
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
        std::filesystem::remove_all(folder);
    }
    int Alive(bool npc) const {
        int n = 0;
        for (WarriorUnit* u : FindObjectsOfType<WarriorUnit>())
            n += u->IsNpc() == npc ? 1 : 0;
        return n;
    }
};

// Frames from the march into the melee: the first 5 s close the gap, the measured ones are the fight.
void BM_BattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    battle.engine->RunFrames(300);
    for (auto _ : state)
        battle.engine->Frame(1.0f / 60.0f);
    state.counters["players_left"] = battle.Alive(false);
    state.counters["enemies_left"] = battle.Alive(true);
    state.counters["fights"] = static_cast<double>(UnitManager::Instance()->Fights().size());
}
// The iteration count is fixed because each frame moves the same battle on: left to the library, a
// faster machine would measure a later part of the fight. 600 frames of 1/60 s are 10 s of battle.
BENCHMARK(BM_BattleFrame)->Arg(40)->Arg(500)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
