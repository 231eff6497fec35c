/*
 * Runs a building's life from locked or offered site to finished object, by switching sets of
 * objects on and off. Waking picks the first state, Initialize replays a saved build, and
 * BuyBuilding pays, records and then builds. Both paths end in Build, whose event makes the
 * enabled buildings ask CanBuild again, so one build can open the next site.
 */
#include "game/environments/BuildingBase.h"

#include "engine/events/EventBus.h"
#include "engine/tween/Tweens.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"

namespace fl {

void BuildingBase::SetShown(const std::vector<Ref<GameObject>>& objects, bool shown) {
    // Objects already in the wanted state are left alone, so repeated calls do not switch them
    // again; missing ones are skipped.
    for (const auto& o : objects)
        if (GameObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void BuildingBase::OnCreated() {
    // Both sets are hidden first, so a building that cannot be built yet shows neither site nor
    // result until a later BuildingBuilt event opens it.
    SetShown(_setup.beforeBuilding, false);
    SetShown(_setup.afterBuilding, false);
    if (CanBuild()) {
        // A default building is simply there: no event, nothing written to the save.
        _built = _setup.buildByDefault;
        SetShown(_setup.beforeBuilding, !_built);
        SetShown(_setup.afterBuilding, _built);
    }
    SetShown(_setup.beforeStageCompletion, false);
    _stageCompleted = true;
    _levelCompleted = false;
}

void BuildingBase::OnEnable() {
    auto& bus = EventBus::Global();
    bus.Register(InGameEvents::BuildingBuilt, this, &BuildingBase::OnBuildingBuilt);
    bus.Register(InGameEvents::LevelCompleted, this, &BuildingBase::OnLevelCompleted);
}

void BuildingBase::OnDisable() {
    auto& bus = EventBus::Global();
    bus.Unregister(InGameEvents::BuildingBuilt, this, &BuildingBase::OnBuildingBuilt);
    bus.Unregister(InGameEvents::LevelCompleted, this, &BuildingBase::OnLevelCompleted);
}

void BuildingBase::Initialize() {
    PlayerData& data = PlayerData::Instance();
    // Goes straight to Build, so a restored building is neither paid for nor recorded again. The
    // true reaches BuildingBuilt listeners as the force argument.
    if (data.GetBuildingInfo(data.LevelNumber, _setup.buildingName, _setup.lvl).Built) Build(true);
}

std::vector<ResourceCost> BuildingBase::GetCost() const {
    return BalanceManager::Instance()->GetBuildingCost(_setup.buildingName, _setup.lvl);
}

bool BuildingBase::HasResourcesToBuild() const {
    PlayerData& data = PlayerData::Instance();
    // A building without cost entries passes, as nothing can be short.
    for (const ResourceCost& c : GetCost())
        if (data.GetResource(c.ResourceId) < c.Quantity) return false;
    return true;
}

void BuildingBase::BuyBuilding() {
    // The whole price is checked before anything is taken. With a cost of 10 and 5 and a stock of
    // 10 and 4, the call ends here and both stocks stay as they are.
    if (_built || !HasResourcesToBuild()) return;
    PlayerData& data = PlayerData::Instance();
    for (const ResourceCost& c : GetCost())
        data.AddResource(c.ResourceId, -c.Quantity);
    // Recorded before Build, so listeners of BuildingBuilt already find the purchase in the save
    // data.
    data.BuildingBuilt(data.LevelNumber, _setup.buildingName, _setup.lvl);
    Build(false);
}

void BuildingBase::Build(bool force) {
    // Must be set before the event below: this building listens to it too, and would otherwise
    // offer its site again.
    _built = true;
    for (const auto& o : _setup.afterBuilding) {
        GameObject* go = o.Get();
        if (!go) continue;
        Transform& t = go->transform();
        Tweens::Kill(t, true);  // a drop still running ends where it was meant to
        go->SetActive(true);
        // Read after the kill has finished an earlier move; a position caught halfway would become
        // the new resting place. An object resting at height 0 starts at -1.5 and rises for 0.6
        // seconds, with OutBack carrying it slightly past 0 before it settles.
        const glm::vec3 rest = t.LocalPosition();
        t.SetLocalPosition(rest - glm::vec3(0.0f, 1.5f, 0.0f));
        Tweens::LocalMove(t, rest, 0.6f).SetEase(Ease::OutBack);
    }
    SetShown(_setup.beforeBuilding, false);
    EventBus::Global().Execute(InGameEvents::BuildingBuilt, this, force);
    OnBuilt.Raise();
}

void BuildingBase::SetStageComplete(bool completed) {
    _stageCompleted = completed;
    if (completed) {
        SetShown(_setup.beforeBuilding, !_setup.buildByDefault);
        SetShown(_setup.afterBuilding, _setup.buildByDefault);
        SetShown(_setup.beforeStageCompletion, false);
    } else {
        SetShown(_setup.beforeBuilding, false);
        SetShown(_setup.afterBuilding, false);
        SetShown(_setup.beforeStageCompletion, true);
    }
}

void BuildingBase::OnBuildingBuilt(BuildingBase*, bool) {
    // The next level of a kind, or a kind whose prerequisite was just built, offers itself.
    if (CanBuild() && !_built) {
        SetShown(_setup.beforeBuilding, true);
        SetShown(_setup.afterBuilding, false);
    }
}

void BuildingBase::OnLevelCompleted() {
    _levelCompleted = true;
}

}  // namespace fl
