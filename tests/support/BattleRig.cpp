/*
 * Runs fights without the full campaign: the constructor starts the engine and builds a level,
 * tests add enemies, and Start() freezes them into groups and initialises the map. After that,
 * player units go to a spot and time advances in steps of 1/60 s. Enemies hang under the stage
 * they belong to, through one group object per stage and group number, so the stage must be among
 * those the constructor made.
 */
#include "support/BattleRig.h"
#include "support/PlayWorld.h"

#include "engine/core/Core.h"
#include "engine/core/Layers.h"
#include "engine/nav/Pathfinder.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/base/SingletonBase.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/LevelBuilder.h"
#include "game/content/MainSceneBuilder.h"
#include "game/content/UnitTemplates.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/ui/UIManager.h"
#include "game/units/UnitManager.h"
#include "game/units/WarriorUnit.h"

namespace fl::test {

namespace {

// A bare enemy group: its fighters are the children it holds when the battle starts, each at home where
// it stood then.
class RigEnemyGroup : public Component, public IFightingObject {
  public:
    // Fills both lists in one pass, so index i means the same fighter in each. Fighters added
    // later stay unknown to the group until this runs again.
    void Gather() {
        fighters_.clear();
        places_.clear();
        for (IFightingUnit* u : gameObject()->GetComponentsInChildren<IFightingUnit>()) {
            fighters_.emplace_back(u);
            places_.push_back(u->GetGameObject()->transform().Position());
        }
    }
    std::vector<Ref<IFightingUnit>> GetFightingUnits() override { return fighters_; }
    glm::vec3 GetPlaceForUnit(const Ref<IFightingUnit>& unit) override {
        // A unit that was not gathered gets the group's own position.
        for (size_t i = 0; i < fighters_.size(); ++i)
            if (fighters_[i] == unit) return places_[i];
        return transform().Position();
    }
    int UnitsCountAtStart() const override { return static_cast<int>(places_.size()); }
    void DestroyObject() override { GameObject::Destroy(gameObject()); }

  private:
    std::vector<Ref<IFightingUnit>> fighters_;
    std::vector<glm::vec3> places_;
};

}  // namespace

// Stages are 12 deep and lie end to end from z = 14. With stages = 2 their lines are at 14 and 26,
// the second ends at 38, and the ground reaches 40.
BattleRig::BattleRig(int stages, uint64_t seed) {
    engine = PlayWorld::Start(folder.Path(), seed);

    level.groundX = {-12, 12};
    level.groundZ = {-4, 16.0f + 12.0f * stages};
    level.frontLine.center = {0, 0, 14};
    level.frontLine.spots.push_back({"spot", {0, 0, 13}, true});
    for (int s = 1; s <= stages; ++s) {
        StageData stage;
        stage.number = s;
        stage.line = {0, 0, 14.0f + 12.0f * (s - 1)};
        stage.depth = 12;
        level.stages.push_back(stage);
    }
    root_ = LevelBuilder::Build(level);
}

BattleRig::~BattleRig() {
    // The engine goes down first, while the save singleton and the data folder override still
    // stand. The temporary folder is a member, so it outlives this body.
    engine.reset();
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
}

GameObject* BattleRig::GroupObject(int stage, int group) {
    for (auto& [key, go] : groups_)
        if (key == std::make_pair(stage, group)) return go;
    GameObject* go = GameObject::Create("Group", Stage(stage)->gameObject());
    go->AddComponent<RigEnemyGroup>();
    groups_.push_back({{stage, group}, go});
    return go;
}

WarriorUnit* BattleRig::Enemy(fl::UnitType type, glm::vec3 position, int stage, int group) {
    Unit* unit = UnitTemplates::MakeUnit(type, true, GroupObject(stage, group));
    unit->transform().SetPosition(position);
    unit->transform().SetEulerAngles({0, 180, 0});
    return dynamic_cast<WarriorUnit*>(unit);
}

void BattleRig::Start() {
    // A group reports no fighters before Gather(), so this has to come before the map is
    // initialised.
    for (auto& [key, go] : groups_)
        go->GetComponent<RigEnemyGroup>()->Gather();
    NewGameplayManager::Instance()->InitializeMap(LevelInfo{}, nullptr);
    engine->RunFrames(2);
}

// The spot index must exist, since Spot() answers null past the end. The result is null if the
// type's unit is not a WarriorUnit.
WarriorUnit* BattleRig::PlayerUnit(fl::UnitType type, int spot) {
    UnitSpot* s = Spot(spot);
    Unit* unit = UnitTemplates::MakeUnit(type, false);
    unit->transform().SetPosition(s->GetLastPosition());
    s->ReceiveUnit(unit, 0.0f);
    return dynamic_cast<WarriorUnit*>(unit);
}

UnitSpot* BattleRig::Spot(int index) const {
    auto spots = root_->GetComponentsInChildren<UnitSpot>();
    return index < static_cast<int>(spots.size()) ? spots[static_cast<size_t>(index)] : nullptr;
}

MapStage* BattleRig::Stage(int number) const {
    for (MapStage* s : root_->GetComponentsInChildren<MapStage>(true))
        if (s->StageNumber() == number) return s;
    return nullptr;
}

RegionMap* BattleRig::Map() const {
    return root_->GetComponent<RegionMap>();
}

void BattleRig::Seconds(float seconds) {
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain truncation would
    // run 19.
    engine->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

bool BattleRig::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        engine->Frame(1.0f / 60.0f);
    }
    // One last check after the final frame, so a condition met by that frame counts, and a limit
    // of 0 still tests once.
    return done();
}

}  // namespace fl::test
