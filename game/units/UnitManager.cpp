/*
 * Keeps the player's squads and the fights they are in, and answers which opponent a unit should
 * turn to. Fighters first join a squad, CreateNewFight then ties that squad to an enemy group, and
 * SetWasContactToFights opens the fight, before which the opponent queries return nothing. Squads
 * are shared between the squad list and the fights, so a member removed from one is gone from
 * both. Update drops fights that have lost a side and lets markers and squad labels glide after
 * the units they belong to.
 */
#include "game/units/UnitManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/nav/PathUtilities.h"
#include "engine/nav/Pathfinder.h"
#include "engine/tween/Tweens.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/PlayerManager.h"
#include "game/units/BattleLabelAnimationUi.h"
#include "game/units/SquadUi.h"

namespace fl {

namespace {

// A candidate without an object counts as infinitely far, so it loses to a placed one of equal
// rank.
float DistanceTo(const IFightingUnit* candidate, const glm::vec3& from) {
    GameObject* go = candidate->GetGameObject().Get();
    return go ? glm::distance(go->transform().Position(), from) : INFINITY;
}

glm::vec3 PositionOf(const IFightingUnit* unit) {
    GameObject* go = unit ? unit->GetGameObject().Get() : nullptr;
    return go ? go->transform().Position() : glm::vec3(0.0f);
}

// A label or marker leaves with its tweens.
template <class T>
void DestroyLabel(const Ref<T>& label) {
    // The tweens go first, since they would otherwise still be driving a transform whose object is
    // being destroyed.
    if (T* ui = label.Get()) {
        Tweens::Kill(ui->transform());
        GameObject::Destroy(ui->gameObject());
    }
}

const glm::vec3 kMarkerLift{0.0f, 3.6f, 0.0f};  // above the enemies' heads and their labels

// A fight goes on while some squad of it has a live member and some group of it has a live fighter.
bool FightGoesOn(const NewFight& fight) {
    // An empty list counts as gone, here and for the groups below, so a fight that has only one
    // side lasts no longer than the next Update.
    const bool squadsGone = std::all_of(fight.PlayerGroups.begin(), fight.PlayerGroups.end(),
                                        [](const auto& squad) { return squad->Empty(); });
    const bool groupsGone =
        std::none_of(fight.EnemyGroups.begin(), fight.EnemyGroups.end(), [](const auto& g) {
            IFightingObject* group = g.Get();
            if (!group) return false;
            // Both iterators of the search must come from one list, hence the local.
            const auto members = group->GetFightingUnits();
            return std::any_of(members.begin(), members.end(),
                               [](const auto& m) { return static_cast<bool>(m); });
        });
    return !(squadsGone || groupsGone);
}

}  // namespace

// Sends the live units of a group to a destination, either packed in formation or all to the one
// point. The callback goes to each unit, so it runs per arrival and not once for the group.
void UnitManager::MoveGroupTo(const std::vector<Ref<Unit>>& group, const glm::vec3& destination,
                              UnitStatus start, UnitStatus end, const Unit::MoveCallback& callback) {
    std::vector<Unit*> units;
    for (const auto& u : group)
        if (Unit* unit = u.Get()) units.push_back(unit);
    if (units.empty()) return;

    std::vector<glm::vec3> positions;
    glm::vec3 mean(0.0f);
    for (Unit* unit : units) {
        positions.push_back(unit->transform().Position());
        mean += positions.back();
    }
    mean /= static_cast<float>(units.size());
    float spread = 0.0f;
    for (const glm::vec3& p : positions)
        spread += glm::dot(p - mean, p - mean);
    // Root mean square distance from the mean: units at x = 0 and x = 4 have their mean at 2 and a
    // spread of 2.
    spread = std::sqrt(spread / static_cast<float>(units.size()));

    std::vector<glm::vec3> targets(units.size(), destination);
    // A formation is built only when the way is longer than the group is wide. With a spread of 2
    // around x = 2, a destination at x = 10 is 8 away and gets packed targets, while one at x = 3
    // is 1 away and every unit heads for that very point.
    if (spread < glm::distance(destination, mean)) {
        // Neighbours stand a body apart with a little air, so that packed units do not push each other.
        const float clearance = units.front()->Radius() * 2.0f * 1.1f;
        Pathfinder& nav = Pathfinder::Get();
        targets = PathUtilities::FormationPacked(positions, destination, clearance,
                                                 nav.HasNavmesh() ? &nav : nullptr);
    }
    // Bounded by both sizes, so a shorter list of targets is never read past its end.
    for (size_t i = 0; i < units.size() && i < targets.size(); ++i)
        units[i]->SetDestination(targets[i], start, end, callback);
}

// Hands out the shared squad itself, not a copy; CreateNewFight relies on that to recognise a
// squad by its pointer.
std::shared_ptr<PlayerUnitsGroup> UnitManager::FindSquad(const IFightingUnit* unit) const {
    for (const auto& squad : _playerUnitsGroups)
        if (squad->HasLiveMember(unit)) return squad;
    return nullptr;
}

void UnitManager::SendToPlace(const std::vector<Ref<Unit>>& group, const Ref<GameObject>& snappingPoint,
                              const Transform& place) {
    UnitManager* manager = Instance();
    if (!manager || group.empty()) return;
    const GameObject* point = snappingPoint.Get();
    // A live snapping point wins over the place, which serves when none is set or it has been
    // destroyed.
    const glm::vec3 destination = point ? point->transform().Position() : place.Position();
    manager->MoveGroupTo(group, destination, UnitStatus::MovingToFight, UnitStatus::Fighting, [](Unit*) {});
}

// Turns units into a squad, or adds them to the first squad that already holds one of them. Units
// that cannot fight are left out, and with no fighter nothing happens.
void UnitManager::CreatePlayerUnitsGroup(const std::vector<Ref<Unit>>& units) {
    std::vector<IFightingUnit*> fighters;
    for (const auto& u : units)
        if (auto* fighter = dynamic_cast<IFightingUnit*>(u.Get())) fighters.push_back(fighter);
    if (fighters.empty()) return;

    // With a squad of A and B, a call with B and C leaves A, B and C in it and makes no second
    // label. The check on each fighter keeps B from being entered twice.
    for (const auto& squad : _playerUnitsGroups) {
        const bool shares = std::any_of(fighters.begin(), fighters.end(),
                                        [&](IFightingUnit* f) { return squad->HasLiveMember(f); });
        if (!shares) continue;
        for (IFightingUnit* f : fighters)
            if (!squad->HasLiveMember(f)) squad->UnitsInGroup.emplace_back(f);
        return;
    }

    auto squad = std::make_shared<PlayerUnitsGroup>();
    for (IFightingUnit* f : fighters)
        squad->UnitsInGroup.emplace_back(f);
    if (_squadUiTemplate)
        if (SquadUi* label = _squadUiTemplate()) {
            // The side is set before the kind because SetUnitType fills in the stored level only
            // on a player label.
            label->SetIsNpc(false);
            label->SetUnitType(fighters.front()->GetUnitType());
            // The label's own position is the fallback centre.
            label->transform().SetPosition(squad->GetUnitsCenterPosition(label->transform().Position()) +
                                           glm::vec3(0, _squadUiYPosition, 0));
            squad->SquadUiInstance = label;
        }
    _playerUnitsGroups.push_back(std::move(squad));
}

void UnitManager::RemovePlayerUnitFromGroup(const IFightingUnit* unit) {
    auto it = std::find_if(_playerUnitsGroups.begin(), _playerUnitsGroups.end(),
                           [unit](const auto& squad) { return squad->HasLiveMember(unit); });
    if (it == _playerUnitsGroups.end()) return;
    PlayerUnitsGroup& squad = **it;
    std::erase_if(squad.UnitsInGroup, [unit](const Ref<IFightingUnit>& u) { return u.Get() == unit; });
    if (!squad.UnitsInGroup.empty()) return;
    // The label goes before the erase, which may free the squad that the reference points to. A
    // fight may still share the squad, and sees it as empty.
    DestroyLabel(squad.SquadUiInstance);
    _playerUnitsGroups.erase(it);
}

// Searches only the groups that the gameplay manager gives for the stage, comparing members by
// pointer. A null unit, no manager or no match gives an empty reference.
Ref<IFightingObject> UnitManager::GetGroupOfEnemies(const IFightingUnit* unit) const {
    if (!unit) return nullptr;
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    if (!gameplay) return nullptr;
    for (const auto& g : gameplay->GetGroupOfEnemiesForStage())
        if (IFightingObject* group = g.Get())
            for (const auto& member : group->GetFightingUnits())
                if (member.Get() == unit) return g;
    return nullptr;
}

// Puts both sides into the first fight that already knows either of them, else opens a new one
// without contact. If squad 1 fights group A and squad 2 then attacks A, the same fight holds both
// squads; squad 1 going on to group B adds B as well.
void UnitManager::CreateNewFight(IFightingUnit* attacker, IFightingUnit* defender) {
    std::shared_ptr<PlayerUnitsGroup> squad = FindSquad(attacker);
    Ref<IFightingObject> group = GetGroupOfEnemies(defender);
    auto it = std::find_if(_newFights.begin(), _newFights.end(), [&](const NewFight& f) {
        return f.HasPlayerMember(attacker) || f.HasEnemyMember(defender);
    });
    // A side the lookups did not find is left out: every later lookup and the clean-up read each entry.
    if (it == _newFights.end()) {
        if (!squad && !group) return;
        NewFight fight;
        if (squad) fight.PlayerGroups.push_back(squad);
        if (group) fight.EnemyGroups.push_back(group);
        _newFights.push_back(std::move(fight));
        return;
    }
    // Found by identity, which keeps the lists free of duplicates when several members of a squad
    // attack the same group.
    if (squad && std::find(it->PlayerGroups.begin(), it->PlayerGroups.end(), squad) == it->PlayerGroups.end())
        it->PlayerGroups.push_back(squad);
    if (group && std::find(it->EnemyGroups.begin(), it->EnemyGroups.end(), group) == it->EnemyGroups.end())
        it->EnemyGroups.push_back(group);
}

// Marks the first fight in which the unit stands on the player's side as engaged. The marker is
// made only on the step from no contact to contact, so repeated calls do not stack markers.
void UnitManager::SetWasContactToFights(const IFightingUnit* unit) {
    for (NewFight& fight : _newFights)
        if (fight.HasPlayerMember(unit)) {
            if (!fight.WasContact && _battleMarkerTemplate)
                if (BattleLabelAnimationUi* marker = _battleMarkerTemplate()) {
                    marker->transform().SetPosition(fight.EnemiesCentre(glm::vec3(0.0f)) + kMarkerLift);
                    fight.Marker = marker;
                }
            fight.WasContact = true;
            return;
        }
}

// The result points into the fight list, so use it before CreateNewFight, Update or
// DeinitializeMap changes that list.
const NewFight* UnitManager::FindEngagedFight(const IFightingUnit* unit) const {
    for (const NewFight& fight : _newFights)
        if (fight.WasContact && !fight.PlayerGroups.empty() &&
            (fight.HasPlayerMember(unit) || fight.HasEnemyMember(unit)))
            return &fight;
    return nullptr;
}

// Lists the live members of the side opposing the unit, in squad or group order, which decides
// ties in the queries below. The unit must not be null; both callers check it first.
std::vector<IFightingUnit*> UnitManager::Candidates(const NewFight& fight, const IFightingUnit* unit) const {
    std::vector<IFightingUnit*> out;
    if (unit->IsNpc()) {
        for (const auto& squad : fight.PlayerGroups)
            for (const auto& u : squad->UnitsInGroup)
                if (IFightingUnit* member = u.Get()) out.push_back(member);
    } else {
        for (const auto& g : fight.EnemyGroups)
            if (IFightingObject* group = g.Get())
                for (const auto& u : group->GetFightingUnits())
                    if (IFightingUnit* member = u.Get()) out.push_back(member);
    }
    return out;
}

// Ranks opponents by whether someone on the unit's side already targets them, then by distance.
// With a targeted one at 2 and untargeted ones at 5 and 7, the one at 5 wins; if all are targeted,
// the one at 2 does.
Ref<IFightingUnit> UnitManager::GetNearestFreeOpponent(const IFightingUnit* unit) const {
    const NewFight* fight = unit ? FindEngagedFight(unit) : nullptr;
    if (!fight) return nullptr;
    // Comrades are the other side's candidates seen from an opponent: the unit's own side.
    std::vector<IFightingUnit*> comrades;
    if (unit->IsNpc()) {
        for (const auto& g : fight->EnemyGroups)
            if (IFightingObject* group = g.Get())
                for (const auto& u : group->GetFightingUnits())
                    if (IFightingUnit* member = u.Get()) comrades.push_back(member);
    } else {
        for (const auto& squad : fight->PlayerGroups)
            for (const auto& u : squad->UnitsInGroup)
                if (IFightingUnit* member = u.Get()) comrades.push_back(member);
    }
    // The unit is among its own comrades, so its present opponent counts as targeted too and a
    // repeated query prefers an untargeted one.
    std::vector<const IFightingUnit*> targeted;
    for (IFightingUnit* c : comrades)
        if (IFightingUnit* opponent = c->AttackOpponent().Get()) targeted.push_back(opponent);

    const glm::vec3 from = PositionOf(unit);
    IFightingUnit* best = nullptr;
    bool bestTargeted = true;
    float bestDistance = INFINITY;
    for (IFightingUnit* c : Candidates(*fight, unit)) {
        const bool isTargeted = std::find(targeted.begin(), targeted.end(), c) != targeted.end();
        const float d = DistanceTo(c, from);
        // Strictly better only, so that equal keys keep the enumeration order.
        if (!best || (bestTargeted && !isTargeted) || (isTargeted == bestTargeted && d < bestDistance)) {
            best = c;
            bestTargeted = isTargeted;
            bestDistance = d;
        }
    }
    return best;
}

// Ranks opponents by whether they have a place that is not busy, then by distance, regardless of
// who targets them. One at 3 with all places taken loses to one at 6 with a free place; an
// opponent without places ranks as full.
Ref<IFightingUnit> UnitManager::GetNearestOpponent(const IFightingUnit* unit) const {
    const NewFight* fight = unit ? FindEngagedFight(unit) : nullptr;
    if (!fight) return nullptr;
    const glm::vec3 from = PositionOf(unit);
    IFightingUnit* best = nullptr;
    bool bestFree = false;
    float bestDistance = INFINITY;
    for (IFightingUnit* c : Candidates(*fight, unit)) {
        const auto& slots = c->FreeUnitPlaces();
        const bool hasFree =
            std::any_of(slots.begin(), slots.end(), [](const FreeUnitPlace& p) { return !p.Busy; });
        const float d = DistanceTo(c, from);
        if (!best || (!bestFree && hasFree) || (hasFree == bestFree && d < bestDistance)) {
            best = c;
            bestFree = hasFree;
            bestDistance = d;
        }
    }
    return best;
}

std::string UnitManager::GetUnitLabel(fl::UnitType type) const {
    PlayerManager* players = PlayerManager::Instance();
    const PlayerInfo* player = players ? players->GetInfoById(1) : nullptr;
    if (!player || !_templateLabel) return "";
    switch (type) {
        case fl::UnitType::Warrior:
            return _templateLabel(player->WarriorTemplate);
        case fl::UnitType::ArmoredKnight:
            return _templateLabel(player->ArmoredKnightTemplate);
        case fl::UnitType::Archer:
            return _templateLabel(player->ArcherTemplate);
        // Every kind not named above gets the worker template's label.
        default:
            return _templateLabel(player->WorkerUnitTemplate);
    }
}

// Destroys the squads' units, their labels and the fight markers, then forgets them. Enemy units
// are not destroyed here, only the fights' references to them dropped.
void UnitManager::DeinitializeMap() {
    for (const NewFight& fight : _newFights)
        DestroyLabel(fight.Marker);
    _newFights.clear();
    for (const auto& squad : _playerUnitsGroups) {
        for (const auto& u : squad->UnitsInGroup)
            if (IFightingUnit* unit = u.Get())
                if (GameObject* go = unit->GetGameObject().Get()) GameObject::Destroy(go);
        DestroyLabel(squad->SquadUiInstance);
    }
    _playerUnitsGroups.clear();
}

void UnitManager::Update() {
    // Runs every frame, ahead of the timed part below, so a finished fight stops giving out
    // opponents without waiting for the next label refresh.
    std::erase_if(_newFights, [](const NewFight& fight) {
        if (!FightGoesOn(fight)) {
            DestroyLabel(fight.Marker);
            return true;
        }
        return false;
    });

    if (Time::GameTime() < _checkUiTime) return;
    // The interval equals the length of the tweens below, so each glide ends about when the next
    // begins and the linear easing keeps the motion even.
    _checkUiTime = Time::GameTime() + 0.15f;
    for (const NewFight& fight : _newFights)
        if (BattleLabelAnimationUi* marker = fight.Marker.Get()) {
            Tweens::Kill(marker->transform());
            // The lift is taken off the fallback and added again, so a marker with no live enemy
            // left stays put: at height 5.6 it falls back to 2.0 and returns to 5.6.
            const glm::vec3 at =
                fight.EnemiesCentre(marker->transform().Position() - kMarkerLift) + kMarkerLift;
            Tweens::Move(marker->transform(), at, 0.15f).SetEase(Ease::Linear);
        }
    for (const auto& squad : _playerUnitsGroups) {
        SquadUi* label = squad->SquadUiInstance.Get();
        if (!label) continue;
        // The previous glide is ended first, so that two tweens never pull the label towards
        // different targets.
        Tweens::Kill(label->transform());
        const glm::vec3 target = squad->GetUnitsCenterPosition(label->transform().Position() -
                                                               glm::vec3(0, _squadUiYPosition, 0)) +
                                 glm::vec3(0, _squadUiYPosition, 0);
        Tweens::Move(label->transform(), target, 0.15f).SetEase(Ease::Linear);
    }
}

}  // namespace fl
