/*
 * Runs the tutorial step that ends with a player command. Show first moves the step and its end
 * marker onto a nearby spot and enemy, then asks the base class to pull the camera; OnCameraPulled
 * then starts the finger's endless slide. Commands are heard only between OnEnable and OnDisable,
 * and OnDisable also puts the finger back for the next showing.
 */
#include "game/tutorial/SendUnitsTutorialEvent.h"

#include "engine/events/EventBus.h"
#include "engine/tween/Tweens.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/IFightingUnit.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"

namespace fl {

void SendUnitsTutorialEvent::Awake() {
    if (GameObject* finger = _finger.Get()) _fingerStart = finger->transform().LocalPosition();
}

void SendUnitsTutorialEvent::OnEnable() {
    EventBus::Global().Register(InGameEvents::PlayerDidCommand, this,
                                &SendUnitsTutorialEvent::OnPlayerDidCommand);
}

void SendUnitsTutorialEvent::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::PlayerDidCommand, this,
                                  &SendUnitsTutorialEvent::OnPlayerDidCommand);
    // Stopped before the finger is put back, or the endless loop would carry it off again.
    _fingerTween.Kill();
    if (GameObject* finger = _finger.Get()) finger->transform().SetLocalPosition(_fingerStart);
}

void SendUnitsTutorialEvent::CompleteStage() {
    TutorialEvent::CompleteStage();
    // The step is over, so a call still pending from its showing must not run.
    _delayedCall.Kill();
}

bool SendUnitsTutorialEvent::CanShow() const {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // The opening flight would carry the camera off the step again: a step waits for it to end.
    return gameplay && gameplay->LevelInitialized() && gameplay->OpeningFlightDone();
}

bool SendUnitsTutorialEvent::AlreadyDone() const {
    // A squad sent before the step could show (even as the opening flight landed) was the step's action.
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    return gameplay && gameplay->CommandsGiven() > 0;
}

void SendUnitsTutorialEvent::Show() {
    // Comes first, so that the camera and later the finger aim at the updated places.
    FollowSpotAndEnemy();
    ShowAndPullCamera(0.1f);
}

void SendUnitsTutorialEvent::FollowSpotAndEnemy() {
    GameObject* end = _endPosition.Get();
    // Taken once, before anything is moved. Measured from the last place instead, the step could
    // creep along: from 0 to a spot at 5, then to one at 10, which is beyond reach of the designed
    // place.
    if (!_designKnown) {
        _designedStart = transform().Position();
        _designedEnd = end ? end->transform().Position() : _designedStart;
        _designKnown = true;
    }
    // Needs a live gameplay manager, which CanShow checks for.
    RegionMap* map = NewGameplayManager::Instance()->CurrentMap();
    if (!map) return;
    // Farther than this from the designed place, a spot or an enemy is not the one the step meant.
    constexpr float kReach = 6.0f;
    const auto flat = [](glm::vec3 a, glm::vec3 b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    };
    // Starting at the reach makes one test do both jobs. Spots at 4, 5 and 2.5 move the step to
    // the first, skip the second and settle on the third; one at exactly 6 is refused. With none
    // in reach the step stays where it is.
    float best = kReach;
    for (const auto& s : map->Spots())
        if (UnitSpot* spot = s.Get()) {
            const glm::vec3 p = spot->transform().Position();
            if (const float d = flat(p, _designedStart); d < best) {
                best = d;
                // Only x and z follow the spot; the designed height is kept, just as flat ignores
                // height.
                transform().SetPosition({p.x, _designedStart.y, p.z});
            }
        }
    if (!end) return;
    best = kReach;
    for (const auto& e : map->GetGroupOfEnemies())
        if (IFightingObject* enemy = e.Get())
            for (const auto& u : enemy->GetFightingUnits()) {
                IFightingUnit* unit = u.Get();
                GameObject* go = unit ? unit->GetGameObject().Get() : nullptr;
                if (!go || !unit->Col()) continue;  // a fallen fighter has no body left
                const glm::vec3 p = go->transform().Position();
                if (const float d = flat(p, _designedEnd); d < best) {
                    best = d;
                    end->transform().SetPosition({p.x, _designedEnd.y, p.z});
                }
            }
}

void SendUnitsTutorialEvent::OnCameraPulled() {
    GameObject* finger = _finger.Get();
    GameObject* end = _endPosition.Get();
    if (!finger || !end) return;
    // The old slide loops without end, so it has to go before a new one moves the same finger.
    _fingerTween.Kill();
    _fingerTween = Tweens::Move(finger->transform(), end->transform().Position(), 2.0f)
                       .SetLoops(-1, LoopType::Restart)
                       .SetAutoKill(false)
                       .SetEase(Ease::InOutQuad);
}

void SendUnitsTutorialEvent::OnPlayerDidCommand() {
    // A command that arrives while the step is not shown does not complete it.
    if (Shown()) CompleteStage();
}

}  // namespace fl
