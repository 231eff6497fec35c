/*
 * Runs a work site where workers strike resource objects and the player's stock grows by one with
 * each counted strike. ReceiveUnits pairs a worker with a free object in a record and sends it
 * walking; arrival marks the record, strike events from the global bus count it down, and Update
 * closes it once the count is used up. Closing deals the worker heavy damage and takes the object
 * away, and Update shows the object again after the cooldown. The records in
 * _currentUnitsToResource are the state these steps share.
 */
#include "game/environments/ResourceHub.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/physics/Collider.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/contracts/IMoveFrom.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourceView.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/UnitManager.h"
#include "game/units/WorkerUnit.h"

namespace fl {

void ResourceHub::Awake() {
    _currentUnits.clear();
    _currentUnitsToResource.clear();
    for (const auto& v : _setup.resourceViews)
        if (ResourceView* view = v.Get()) {
            view->Initialize();
            view->Show(true);
        }
    if (GameObject* highlight = _setup.highlight.Get()) highlight->SetActive(false);
}

void ResourceHub::OnEnable() {
    // The bus is global, so strikes at other hubs reach this handler too; while this hub is
    // disabled it counts none.
    EventBus::Global().Register(InGameEvents::OnUnitResourceStrikeAnimation, this,
                                &ResourceHub::OnUnitResourceStrikeAnimation);
}

void ResourceHub::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::OnUnitResourceStrikeAnimation, this,
                                  &ResourceHub::OnUnitResourceStrikeAnimation);
}

void ResourceHub::Show(bool) {
    for (const auto& v : _setup.resourceViews)
        if (ResourceView* view = v.Get()) view->gameObject()->SetActive(true);
    if (Collider* collider = _setup.snappingCollider.Get()) collider->SetEnabled(true);
    _isShown = true;
}

void ResourceHub::Hide() {
    for (const auto& v : _setup.resourceViews)
        if (ResourceView* view = v.Get()) view->gameObject()->SetActive(false);
    if (Collider* collider = _setup.snappingCollider.Get()) collider->SetEnabled(false);
    _isShown = false;
}

void ResourceHub::SetStageComplete(bool completed) {
    // Switches the collider's object, whereas Show and Hide switch the collider itself; the two
    // states are independent, so neither call undoes the other.
    if (Collider* collider = _setup.snappingCollider.Get()) collider->gameObject()->SetActive(completed);
    const std::shared_ptr<Material>& material = completed ? _setup.enableMaterial : _setup.disableMaterial;
    for (const auto& v : _setup.resourceViews)
        if (ResourceView* view = v.Get()) view->SetSharedMaterial(material);
}

int ResourceHub::CanReceiveUnitsCount() const {
    // Hidden with its closed region, the grove is not there to work.
    if (!_isShown) return 0;
    return static_cast<int>(std::count_if(_setup.resourceViews.begin(), _setup.resourceViews.end(),
                                          [](const Ref<ResourceView>& v) { return v && v->Available(); }));
}

// Serves workers in list order, giving each the nearest object still available at its turn, so an
// earlier worker can take the one a later worker stands closer to.
void ResourceHub::ReceiveUnits(const std::vector<Ref<fl::Unit>>& units, const glm::vec3&, float) {
    Ref<ResourceHub> self = this;
    for (const auto& u : units) {
        auto* worker = dynamic_cast<WorkerUnit*>(u.Get());
        if (!worker) continue;  // only workers work a hub
        ResourceView* nearest = nullptr;
        float best = 0.0f;
        for (const auto& v : _setup.resourceViews) {
            ResourceView* view = v.Get();
            if (!view || !view->Available()) continue;
            const float d = glm::distance2(view->transform().Position(), worker->transform().Position());
            if (!nearest || d < best) {
                nearest = view;
                best = d;
            }
        }
        if (!nearest) break;  // more workers than free objects: the rest stay where they are
        _currentUnits.push_back(u);
        // Taken when the order is given, not on arrival, so the place is held during the walk.
        nearest->UnitPlaceIsFull = true;
        // Starts with 3 strikes to go and not arrived. Strikes bring the count to 2, 1, 0 and add
        // one resource each, so a full job yields 3. The record goes in before the move starts, as
        // the arrival callback looks it up.
        _currentUnitsToResource.push_back({worker, nearest, 3, false});
        GameObject* place = nearest->UnitPlace();
        const glm::vec3 target = place ? place->transform().Position() : nearest->transform().Position();
        // The callback can run well after this call, so it reaches the hub through the Ref and
        // does nothing once that is empty.
        UnitManager::Instance()->MoveGroupTo({u}, target, UnitStatus::MovingToWork, UnitStatus::Working,
                                             [self](fl::Unit* arrived) {
                                                 if (ResourceHub* hub = self.Get())
                                                     hub->OnUnitMoveCompleted(arrived);
                                             });
    }
}

void ResourceHub::SetCanMoveVisual() {
    // Stamped on each call. With a stamp at frame 100, Update leaves the highlight on in frame 101
    // (difference 1) and switches it off in frame 102 (difference 2).
    _highlightFrame = static_cast<int>(Time::FrameCount());
    if (GameObject* highlight = _setup.highlight.Get(); highlight && !highlight->ActiveSelf())
        highlight->SetActive(true);
}

DragAnswer ResourceHub::AnswerDrag(const IMoveFrom& source) const {
    if (source.CanMoveUnitsCount(NewGameplayManager::FighterKinds()) == 0) return {false, "No workers"};
    if (CanReceiveUnitsCount() <= 0) return {false, "All busy"};
    return {true, ""};
}

bool ResourceHub::HighlightShown() const {
    GameObject* highlight = _setup.highlight.Get();
    return highlight && highlight->ActiveSelf();
}

// Null never matches: a record whose worker is gone also yields null from Get and would otherwise
// be found by mistake. The pointer leads into the vector, so use it before records are added or
// erased.
ResourceHub::UnitsToResource* ResourceHub::FindRecord(const fl::Unit* unit) {
    for (UnitsToResource& r : _currentUnitsToResource)
        if (r.Unit.Get() == unit && unit) return &r;
    return nullptr;
}

void ResourceHub::OnUnitMoveCompleted(fl::Unit* unit) {
    UnitsToResource* record = FindRecord(unit);
    if (!record) return;
    record->Arrived = true;
    if (WorkerUnit* worker = record->Unit.Get()) {
        worker->SetStatus(UnitStatus::Working);
        worker->SetWorkType(2);
        // Face the object being worked.
        if (ResourceView* view = record->ResourceView.Get()) {
            glm::vec3 d = view->transform().Position() - worker->transform().Position();
            // Flattened so the worker turns without tilting; within about 0.001 of the object
            // horizontally it keeps its facing, as there is no usable direction.
            d.y = 0.0f;
            if (glm::length2(d) > 1e-6f) worker->transform().LookAt(worker->transform().Position() + d);
        }
    }
}

void ResourceHub::OnUnitResourceStrikeAnimation(fl::Unit* unit) {
    UnitsToResource* record = FindRecord(unit);
    if (!record) return;  // a worker of another hub
    const glm::vec3 at = unit->transform().Position();
    if (ResourceView* view = record->ResourceView.Get()) view->OnAnimationStrike(at);
    // Just counts down; Update removes the record later, so the job ends outside the event
    // handler.
    record->StrikeCount -= 1;
    GenerateResource(at + glm::vec3(0.0f, 1.0f, 0.0f));
}

void ResourceHub::GenerateResource(const glm::vec3& position) {
    if (ResourcesManager* resources = ResourcesManager::Instance())
        resources->ShowFloatingResource(_setup.resourceId, position, 1);
    // Outside the manager check, so the stock grows even when there is no manager to show the
    // gain.
    PlayerData::Instance().AddResource(_setup.resourceId, 1);
}

void ResourceHub::Update() {
    // The pass removes records as it goes, so it walks a copy; most frames nobody is done and no copy is
    // made.
    const bool anyDone =
        std::any_of(_currentUnitsToResource.begin(), _currentUnitsToResource.end(),
                    [](const UnitsToResource& r) { return r.Arrived && r.StrikeCount <= 0; });
    const std::vector<UnitsToResource> records =
        anyDone ? _currentUnitsToResource : std::vector<UnitsToResource>{};
    for (const UnitsToResource& r : records) {
        if (!r.Arrived || r.StrikeCount > 0) continue;
        if (WorkerUnit* worker = r.Unit.Get()) worker->OnApplyDamage(10000);
        std::erase_if(_currentUnits, [&](const Ref<fl::Unit>& u) { return u.Get() == r.Unit.Get(); });
        if (ResourceView* view = r.ResourceView.Get()) view->DestroyResource(false);
        // Erases from the live list while r stays valid in the copy.
        std::erase_if(_currentUnitsToResource, [&](const UnitsToResource& x) { return x.Unit == r.Unit; });
    }
    // A worker that died on the way (a level torn down under it) frees its object.
    for (auto it = _currentUnitsToResource.begin(); it != _currentUnitsToResource.end();) {
        if (!it->Unit) {
            if (ResourceView* view = it->ResourceView.Get()) view->UnitPlaceIsFull = false;
            it = _currentUnitsToResource.erase(it);
        } else {
            ++it;
        }
    }
    const float dt = Time::DeltaTime();
    for (const auto& v : _setup.resourceViews) {
        ResourceView* view = v.Get();
        if (!view || view->IsShown()) continue;
        // With a cooldown of 5, the frame that lifts the timer to 5 or more still just adds; the
        // next frame shows the view.
        if (view->DisableTimer < _setup.resourceCooldown) {
            view->DisableTimer += dt;
        } else {
            view->Show(false);
        }
    }
    // The highlight stays only while a drag keeps pointing at the hub.
    if (GameObject* highlight = _setup.highlight.Get();
        highlight && highlight->ActiveSelf() && static_cast<int>(Time::FrameCount()) - _highlightFrame > 1)
        highlight->SetActive(false);
}

}  // namespace fl
