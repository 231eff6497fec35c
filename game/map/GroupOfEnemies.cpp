/*
 * Runs one enemy squad from waking to removal. On waking it collects the fighters below its
 * object, gives them their levels and remembers where they stood; after that a timed poll either
 * removes the group or slides its label towards the fighters' middle and greys it by stage.
 * Fighters are held by references that turn empty when one is destroyed, so the list keeps its
 * length, and the remembered places share its indices. Questions about drags and stages go to the
 * gameplay manager through one fighter that is still there.
 */
#include "game/map/GroupOfEnemies.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/command/DragHighlight.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/save/PlayerData.h"
#include "game/units/SquadUi.h"

namespace fl {

namespace {

// The player's upgrade that a kind of enemy follows: spear warriors and heavy knights have none of
// their own.
UnitType LevelKind(UnitType type) {
    switch (type) {
        case UnitType::SpearWarrior:
            return UnitType::Warrior;
        case UnitType::HeavyKnight:
            return UnitType::ArmoredKnight;
        default:
            return type;
    }
}

// Components below `go` (itself included) on objects that are switched on below it. The group wakes
// before its children are marked active, so "active in hierarchy" cannot tell yet.
template <class T>
void CollectSwitchedOn(GameObject& go, std::vector<T*>& out) {
    // A switched-off object ends the walk for its whole branch: a fighter under it is left out
    // even if switched on itself.
    if (!go.ActiveSelf()) return;
    go.GetComponents(out);
    for (Transform* child : go.transform().Children())
        CollectSwitchedOn(child->gameObject(), out);
}

}  // namespace

void GroupOfEnemies::Awake() {
    Gather();
}

void GroupOfEnemies::Gather() {
    std::vector<IFightingUnit*> found;
    CollectSwitchedOn(*gameObject(), found);
    // Both lists are emptied together and filled in one loop, so that an index means the same
    // fighter in each; GetPlaceForUnit relies on it.
    _currentUnitsInGroup.clear();
    _unitPlaces.clear();
    BalanceManager* balance = BalanceManager::Instance();
    // The floor of 1 also keeps the clamp below valid: std::clamp needs a low bound no greater
    // than the high one.
    const int maxLevel = std::max(1, balance ? balance->GetMaxUnitLevel() : 1);
    const PlayerData& player = PlayerData::Instance();
    int display = 1;
    for (IFightingUnit* unit : found) {
        _currentUnitsInGroup.emplace_back(unit);
        GameObject* object = unit->GetGameObject().Get();
        _unitPlaces.push_back(object ? object->transform().Position() : transform().Position());
        unit->SetIsNpc(true);
        // With the player's warriors at 3, a group level of 2 and a table that ends at 4, a spear
        // warrior comes to 3 + 2 = 5 and is held at 4.
        const int level =
            std::clamp(player.GetUnitLevel(LevelKind(unit->GetUnitType())) + _level, 1, maxLevel);
        unit->SetLevel(level);
        display = std::max(display, level);
    }
    // The label may be switched off for now; it is the group's all the same.
    _squadUi = gameObject()->GetComponentInChildren<SquadUi>(true);
    if (SquadUi* label = _squadUi.Get()) {
        label->SetLevel(display);
        label->SetIsNpc(true);
    }
}

glm::vec3 GroupOfEnemies::GetPlaceForUnit(const Ref<IFightingUnit>& unit) {
    for (size_t i = 0; i < _currentUnitsInGroup.size() && i < _unitPlaces.size(); ++i)
        if (_currentUnitsInGroup[i] == unit) return _unitPlaces[i];
    return transform().Position();
}

void GroupOfEnemies::DestroyObject() {
    Destroy(gameObject());
}

void GroupOfEnemies::Update() {
    if (Time::GameTime() < _checkTime) return;
    const bool anyLeft = std::any_of(_currentUnitsInGroup.begin(), _currentUnitsInGroup.end(),
                                     [](const Ref<IFightingUnit>& u) { return static_cast<bool>(u); });
    // A group that gathered no fighters at all counts as finished too and goes at its first poll.
    if (!anyLeft) {
        if (SquadUi* label = _squadUi.Get()) Tweens::Kill(label->transform());
        Destroy(gameObject());
    } else {
        _checkTime = Time::GameTime() + CheckPeriod;
    }
    MoveLabelToFighters();
    // Until the level is initialized the label's look is left as it is.
    if (SquadUi* label = _squadUi.Get())
        if (NewGameplayManager* gameplay = NewGameplayManager::Instance();
            gameplay && gameplay->LevelInitialized())
            label->SetOutOfReach(!gameplay->IsEnemyInCurrentStage(AnyFighter()));
}

const IFightingUnit* GroupOfEnemies::AnyFighter() const {
    for (const Ref<IFightingUnit>& unit : _currentUnitsInGroup)
        if (unit) return unit.Get();
    return nullptr;
}

DragAnswer GroupOfEnemies::AnswerDrag(const IMoveFrom& source) const {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    return gameplay ? gameplay->AnswerAttack(source, AnyFighter()) : DragAnswer{};
}

void GroupOfEnemies::ShowDragHover(bool accepts) {
    DragHighlight::ShowUnder(gameObject(), accepts);
}

// Averages x and z over the fighters left and keeps the label's own height: fighters at x 2, z 4
// and x 4, z 8 draw it to x 3, z 6. The slide is linear and lasts one poll period, so the label
// glides on from poll to poll instead of jumping.
void GroupOfEnemies::MoveLabelToFighters() {
    SquadUi* label = _squadUi.Get();
    if (!label) return;
    Transform& t = label->transform();
    // The last slide has to end first, or two would pull the label at once.
    Tweens::Kill(t);
    glm::vec3 centre = t.Position();
    glm::vec2 sum(0.0f);
    int count = 0;
    for (const Ref<IFightingUnit>& unit : _currentUnitsInGroup) {
        GameObject* object = unit ? unit->GetGameObject().Get() : nullptr;
        if (!object) continue;
        const glm::vec3 p = object->transform().Position();
        sum += glm::vec2(p.x, p.z);
        ++count;
    }
    if (count > 0) {
        sum /= static_cast<float>(count);
        centre.x = sum.x;
        centre.z = sum.y;
    }
    Tweens::Move(t, centre, CheckPeriod).SetEase(Ease::Linear);
}

void GroupOfEnemies::OnDestroy() {
    // A slide may still be running when the group goes, however it was removed.
    if (SquadUi* label = _squadUi.Get()) Tweens::Kill(label->transform());
}

}  // namespace fl
