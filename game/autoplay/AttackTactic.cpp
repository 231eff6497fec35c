/*
 * Picks a squad that is ready to fight and drags it onto an enemy of the current stage. Act
 * gathers one aim point per live enemy group, then walks the map's spots, where two clocks kept by
 * spot name decide whether the fighters go now or wait. The first drag or camera pan that starts
 * ends the call, so the remaining spots wait for a later decision.
 */
#include "game/autoplay/AttackTactic.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/IFightingUnit.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"
#include "game/units/Unit.h"

namespace fl {

namespace {
// Where the finger lets go over an enemy: its body, a little above the ground it stands on.
constexpr float kAimHeight = 0.6f;
}  // namespace

std::vector<glm::vec3> AttackTactic::EnemyAimPoints() {
    std::vector<glm::vec3> targets;
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    if (!gameplay) return targets;
    for (const Ref<IFightingObject>& ref : gameplay->GetGroupOfEnemiesForStage()) {
        IFightingObject* enemy = ref.Get();
        if (!enemy) continue;
        for (const Ref<IFightingUnit>& unitRef : enemy->GetFightingUnits()) {
            IFightingUnit* unit = unitRef.Get();
            GameObject* go = unit ? unit->GetGameObject().Get() : nullptr;
            if (go && go->ActiveInHierarchy() && unit->Col()) {
                targets.push_back(go->transform().Position() + glm::vec3(0.0f, kAimHeight, 0.0f));
                break;  // one point per group: its first live member
            }
        }
    }
    return targets;
}

bool AttackTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    const std::vector<glm::vec3> targets = EnemyAimPoints();
    if (targets.empty()) return false;
    const float now = player.GameTime();
    for (const Ref<UnitSpot>& ref : gameplay->CurrentMap()->Spots()) {
        UnitSpot* spot = ref.Get();
        if (!spot || !spot->SnappingPoint()) continue;
        const std::string name = spot->gameObject()->Name();
        int fighters = 0;
        for (const Ref<Unit>& member : spot->CurrentUnits())
            if (Unit* unit = member.Get(); unit && unit->GetUnitType() != UnitType::Worker) ++fighters;
        const int ready = spot->CanMoveUnitsCount({UnitType::Worker});
        if (ready == 0) {
            // With nobody ready at home both clocks are dropped, so the next wait counts from the
            // first fighter back.
            readySince_.erase(name);
            homeSince_.erase(name);
            continue;
        }
        // A member that never gets home (stuck on its way) must not hold the rest back for ever.
        const float firstReady = readySince_.try_emplace(name, now).first->second;
        // Fighters first at home at 10 s with one still missing may leave from 22 s on, whether
        // the spot is full or not.
        if (ready < fighters) {
            // The wait for a fill needs an unbroken stretch with all at home, while the straggler
            // clock runs on.
            homeSince_.erase(name);
            if (now - firstReady < kWaitForStragglers) continue;
        } else {
            const float since = homeSince_.try_emplace(name, now).first->second;
            const bool full = spot->MembersCount() >= spot->Capacity();
            // All at home since 30 s: a full spot goes at once, any other from 34 s on.
            if (!full && now - since < kWaitForFill) continue;
        }
        if (player.CoolingDown("send " + name)) continue;
        const glm::vec3 from = spot->SnappingPoint()->transform().Position();
        // The nearest enemy in view with the spot; failing that, the camera goes towards the nearest.
        std::vector<glm::vec3> byDistance = targets;
        std::stable_sort(byDistance.begin(), byDistance.end(), [&](const glm::vec3& a, const glm::vec3& b) {
            return glm::distance(a, from) < glm::distance(b, from);
        });
        bool sent = false;
        // DragWorld touches nothing when either end is off the playing area, so trying the next
        // target costs no gesture; if the spot itself is off, every target fails and the pan below
        // takes over.
        for (const glm::vec3& target : byDistance)
            if (player.DragWorld(from, target)) {
                sent = true;
                break;
            }
        if (sent) {
            player.CoolDown("send " + name, 1.0f);
            readySince_.erase(name);
            homeSince_.erase(name);
            return true;
        }
        // The clocks are kept through a pan, so the drag can follow once the hand is free.
        if (player.BringIntoView({from, byDistance.front()})) return true;
        player.CoolDown("send " + name, 2.0f);
    }
    return false;
}

}  // namespace fl
