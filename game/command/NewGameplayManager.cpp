/*
 * Runs a loaded level from touch to command: it flies the camera in, turns a drag from a place
 * into an attack or a move, and advances the map stage by stage. InitializeMap has to find a map
 * before Update does any work. Each frame Update then handles the touch, redraws the arrows of the
 * selected places and checks the stage. A selection lasts from the finger's landing until its
 * release or the loss of input, and its CanMove flag carries the command's result to the arrow's
 * exit. Bus events bring in effects, rescans and the level's end.
 */
#include "game/command/NewGameplayManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/fx/FloatingTextSpawner.h"
#include "engine/input/TouchInput.h"
#include "engine/nav/Pathfinder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "game/base/ComponentCache.h"
#include "game/command/CameraFraming.h"
#include "game/command/LayersManager.h"
#include "game/command/MeshArrow.h"
#include "game/command/StageView.h"
#include "game/core/contracts/IFightingUnit.h"
#include "game/core/contracts/IMoveFrom.h"
#include "game/core/contracts/IMoveTo.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/CapturedEnvironment.h"
#include "game/map/RegionMap.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/units/Unit.h"
#include "game/units/UnitManager.h"

namespace fl {

// Initializes each player that is set and skips empty entries, as Play does later, so a scene may
// leave some feedbacks out.
void NewGameplayManager::SetFeedbacks(const Feedbacks& feedbacks) {
    _feedbacks = feedbacks;
    for (auto* f : {&_feedbacks.sendSquad, &_feedbacks.build, &_feedbacks.unitsUpgrade,
                    &_feedbacks.unitsSpawn, &_feedbacks.stageCompleted, &_feedbacks.sword, &_feedbacks.arrow})
        if (EffectPlayer* player = f->Get()) player->Initialize(gameObject());
}

// Keep this list and the one in OnDisable in step: a handler registered only here would stay on
// the bus after the manager is disabled.
void NewGameplayManager::OnEnable() {
    auto& bus = EventBus::Global();
    bus.Register(InGameEvents::BuildingBuilt, this, &NewGameplayManager::OnBuildingBuilt);
    bus.Register(InGameEvents::LevelCompleted, this, &NewGameplayManager::OnLevelCompleted);
    bus.Register(InGameEvents::ClearResourcesAfterLevelCompletion, this,
                 &NewGameplayManager::OnClearResourcesAfterLevelCompletion);
    bus.Register(InGameEvents::OnUnitPunch, this, &NewGameplayManager::OnUnitPunch);
    bus.Register(InGameEvents::UnitLevelUpdated, this, &NewGameplayManager::OnUnitLevelUpdated);
}

void NewGameplayManager::OnDisable() {
    auto& bus = EventBus::Global();
    bus.Unregister(InGameEvents::BuildingBuilt, this, &NewGameplayManager::OnBuildingBuilt);
    bus.Unregister(InGameEvents::LevelCompleted, this, &NewGameplayManager::OnLevelCompleted);
    bus.Unregister(InGameEvents::ClearResourcesAfterLevelCompletion, this,
                   &NewGameplayManager::OnClearResourcesAfterLevelCompletion);
    bus.Unregister(InGameEvents::OnUnitPunch, this, &NewGameplayManager::OnUnitPunch);
    bus.Unregister(InGameEvents::UnitLevelUpdated, this, &NewGameplayManager::OnUnitLevelUpdated);
}

// Looks the main camera up again once the cached one is gone, so callers should ask here rather
// than keep the pointer.
Camera* NewGameplayManager::GetCamera() {
    if (!_camera) _camera = Camera::Main();
    return _camera.Get();
}

CameraDragPinch* NewGameplayManager::DragCamera() {
    return _dragCamera.Get();
}

void NewGameplayManager::SetDrag(bool enabled) {
    if (CameraDragPinch* drag = DragCamera()) drag->SetDragEnabled(enabled);
}

void NewGameplayManager::Play(const Ref<EffectPlayer>& feedback) {
    if (EffectPlayer* player = feedback.Get()) player->Play();
}

// Resets the level's state, lets the map set itself up, then gathers what depends on it and starts
// the opening flight. Without a map it stops early: no event goes out and onLevelInitialized is
// not called.
void NewGameplayManager::InitializeMap(const LevelInfo&, const std::function<void()>& onLevelInitialized) {
    _currentMap = FindObjectOfType<RegionMap>();
    // Looked up once a level: a scene scan on every touch frame would cost where no controller exists.
    _dragCamera = FindObjectOfType<CameraDragPinch>();
    _currentLevelCompleted = false;
    _openingFlightDone = false;
    _commandsGiven = 0;
    // A negative time means that no framing is due; FrameStageWhenDue tests for it first.
    _frameStageAt = -1.0f;
    RegionMap* map = _currentMap.Get();
    if (!map) {
        Log::Error("The loaded level has no map; nothing to play");
        return;
    }
    map->InitializeMap();
    // Gathered after the map's own initialization, so that places it sets up there are found too.
    // FindLastPlace searches this list for the rest of the level.
    _moveFromPlaces.clear();
    for (IMoveFrom* place : map->gameObject()->GetComponentsInChildren<IMoveFrom>())
        _moveFromPlaces.emplace_back(place);
    Pathfinder::Get().Scan();
    // The player may not drag the camera during the flight; its landing, or EndOpeningFlight,
    // gives the drag back.
    SetDrag(false);

    if (Camera* camera = GetCamera()) {
        auto markOrOrigin = [](GameObject* mark) {
            return mark ? mark->transform().Position() : glm::vec3(0.0f);
        };
        // The finish mark goes 70% up the screen, and the base mark below goes 30% up, each
        // centred across.
        const glm::vec3 finish =
            GetCameraPositionForObject(markOrOrigin(map->FinishCameraPosition()), {0.5f, 0.7f});
        const glm::vec3 base =
            GetCameraPositionForObject(markOrOrigin(map->PlayerBaseCameraPosition()), {0.5f, 0.3f});
        Tweens::Kill(camera->transform());
        camera->transform().SetPosition(finish);
        // A provisional landing, not framed yet. The delayed call replaces it when the flight
        // starts, and EndOpeningFlight reads it in both states.
        _openingFlightTarget = base;
        Ref<Camera> cameraRef = camera;
        // This handle covers only the 1.5 s hold. The flight itself is a separate tween on the
        // camera's transform, which is why ending the opening early has to kill both.
        _cameraFlight = Tweens::DelayedCall(
            1.5f,
            [this, cameraRef, base] {
                if (!cameraRef) return;
                // Stored before the move starts, so that a touch during the flight can jump to the
                // very point it was heading for.
                _openingFlightTarget = FrameCurrentStage(base);
                MoveCamera(_openingFlightTarget, 1.0f, [this] {
                    SetDrag(true);
                    _openingFlightDone = true;
                });
            },
            true);
        _cameraFlight.SetTarget(this);
    } else {
        // With no camera there is no flight to wait for, so a first touch has nothing to end.
        _openingFlightDone = true;
    }

    // Set before the event and the callback run, so both already see an initialized level; the
    // tutorial starts after them.
    _levelInitialized = true;
    EventBus::Global().Execute(InGameEvents::LevelInitialized);
    if (onLevelInitialized) onLevelInitialized();
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->StartTutorial();
}

// Kills any tween on the camera first, so that two moves never pull at it together. Without a
// camera nothing happens and `done` is not called.
void NewGameplayManager::MoveCamera(glm::vec3 target, float duration, std::function<void()> done) {
    Camera* camera = GetCamera();
    if (!camera) return;
    Tweens::Kill(camera->transform());
    Tweens::Move(camera->transform(), target, duration).OnComplete(std::move(done));
}

// Puts the camera at once where the flight would have landed and gives the player the drag. The
// hold's state must be read before the Kill, because afterwards a hold could not be told from a
// flight under way.
void NewGameplayManager::EndOpeningFlight() {
    // Within the hold before the flight the landing is not framed yet.
    const bool moving = !_cameraFlight.IsActive();
    _cameraFlight.Kill();
    if (Camera* camera = GetCamera()) {
        Tweens::Kill(camera->transform());
        camera->transform().SetPosition(moving ? _openingFlightTarget
                                               : FrameCurrentStage(_openingFlightTarget));
    }
    SetDrag(true);
    _openingFlightDone = true;
}

// Only works out a position: the camera ends where it was, and the caller jumps or tweens to the
// result. Without a camera or a map, `start` comes back unchanged.
glm::vec3 NewGameplayManager::FrameCurrentStage(glm::vec3 start) {
    Camera* camera = GetCamera();
    RegionMap* map = _currentMap.Get();
    if (!camera || !map) return start;
    return CameraFraming::Frame(*camera, start, StageView::Points(*map), StageView::FreeArea(*camera));
}

// Clearing _levelInitialized stops Update, and the empty map reference makes the queries below
// fall back to their neutral answers.
void NewGameplayManager::DeinitializeMap() {
    _cameraFlight.Kill();  // a level left within its opening flight must not pull the camera back
    _currentMap.Reset();
    _currentLevelCompleted = false;
    _levelInitialized = false;
    _openingFlightDone = false;
    _moveFromPlaces.clear();
}

// Finds the ground now seen at the given viewport point and shifts the camera by the gap between
// it and `position`, keeping height and rotation. A camera at x 10 that sees x 4 there must stand
// at 20 - 4 + 10 = 26 to show an object at x 20. With no camera, or a ray that meets no ground,
// `position` itself is returned.
glm::vec3 NewGameplayManager::GetCameraPositionForObject(glm::vec3 position,
                                                         glm::vec2 viewPortPosition) const {
    // A const method cannot refill _camera as GetCamera does, so a missing one is looked up for
    // this call only.
    Camera* camera = _camera ? _camera.Get() : Camera::Main();
    if (!camera) return position;
    const Ray ray = camera->ViewportPointToRay(viewPortPosition);
    PhysicsHit hit;
    glm::vec3 seen;
    if (PhysicsWorld::Get().Raycast(ray, hit, 1000.0f, LayersManager::Instance()->GroundMask())) {
        seen = hit.point;
    } else if (std::abs(ray.direction.y) > 1e-4f && (position.y - ray.origin.y) / ray.direction.y > 0.0f) {
        // A level's ground may not take rays yet on the frame it is laid out: its height stands in.
        seen = ray.GetPoint((position.y - ray.origin.y) / ray.direction.y);
    } else {
        return position;
    }
    const glm::vec3 cam = camera->transform().Position();
    return {position.x - seen.x + cam.x, cam.y, position.z - seen.z + cam.z};
}

void NewGameplayManager::Update() {
    if (!_levelInitialized) return;
    HandleTouch();
    // Runs after the touch, so the arrows reach for the ground point set in this same frame.
    for (SelectedEnvironment& entry : _selectedEnvironment)
        UpdateSelectedEnvironment(entry);
    if (!_currentLevelCompleted) HandleMap();
}

void NewGameplayManager::HandleTouch() {
    GameManager* game = GameManager::Instance();
    TouchInput* input = TouchInput::Current();
    Camera* camera = GetCamera();
    // Losing the touch or the right to input midway cancels the drag: no command has set CanMove,
    // so the arrows leave in their failure look.
    if (!input || !game || !camera || !game->PlayerInputEnabled() || !input->Detector().TouchInProgress()) {
        if (!_selectedEnvironment.empty()) ClearSelection();
        return;
    }
    const Touch& touch = input->Detector().CurrentTouch();
    // A finger put down during the opening flight would act on a view that is still moving under it:
    // the camera lands first, and the finger acts on what the player then sees.
    if (touch.phase == TouchPhase::Began && !_openingFlightDone) EndOpeningFlight();
    // The first event uses the point where the finger landed, so a quick slide still selects what
    // was under it at the start.
    _currentTouchPosition = touch.phase == TouchPhase::Began ? touch.startPosition : touch.position;
    const Ray ray = camera->ScreenPointToRay(_currentTouchPosition);
    // A handled phase returns from its case. What breaks out instead, such as a move or release
    // once the level is complete, reaches the lines after the switch, which free the camera and
    // drop the selection.
    switch (touch.phase) {
        case TouchPhase::Began:
            TouchBegan(ray);
            return;
        case TouchPhase::Moved:
            if (!_currentLevelCompleted) {
                TouchMoved(ray);
                return;
            }
            break;
        case TouchPhase::Stationary:
            TouchMoved(ray);
            return;
        case TouchPhase::Ended:
            if (!_currentLevelCompleted) {
                TouchEnded(ray);
                return;
            }
            break;
        default:
            break;
    }
    SetDrag(true);
    if (!_selectedEnvironment.empty()) ClearSelection();
}

// Resources come before places: a touch that hits one selects nothing and holds the camera still.
// The check for a completed level comes after them, so resources can still be tapped then.
void NewGameplayManager::TouchBegan(const Ray& ray) {
    if (TapResources(_currentTouchPosition)) {
        SetDrag(false);
        return;
    }
    if (_currentLevelCompleted) return;
    PhysicsHit hit;
    if (!PhysicsWorld::Get().SphereCast(ray, 0.05f, hit, 300.0f,
                                        LayersManager::Instance()->EnvironmentMask()))
        return;
    IMoveFrom* place =
        hit.gameObject ? ComponentCache::GetCachedComponentThisOrParent<IMoveFrom>(hit.gameObject) : nullptr;
    // A place with nobody free cannot be a source, so the touch is left to the camera drag.
    if (!place || !place->HasAnyFreeUnit()) return;
    // Starts the aim at the place itself; otherwise the new arrow would first point to where the
    // previous touch left off.
    if (GameObject* anchor = place->SnappingPoint().Get())
        _currentGroundPosition = anchor->transform().Position();
    if (!IsSelected(dynamic_cast<const Object*>(place))) AddSelectedEnvironment(place);
    SetDrag(false);
}

// Updates the ground point the arrows reach for and marks the place under the finger. Where the
// ray meets neither a place nor the ground, the last point stays.
void NewGameplayManager::TouchMoved(const Ray& ray) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    LayersManager* layers = LayersManager::Instance();
    PhysicsHit hit, ground;
    if (physics.SphereCast(ray, 0.05f, hit, 300.0f, layers->EnvironmentMask())) {
        const bool onGround = physics.Raycast(ray, ground, 1000.0f, layers->GroundMask());
        IMoveTo* target = hit.gameObject
                              ? ComponentCache::GetCachedComponentThisOrParent<IMoveTo>(hit.gameObject)
                              : nullptr;
        // The place being dragged from is passed over, so it does not light up as its own target.
        if (target && !IsSelected(dynamic_cast<const Object*>(target))) target->SetCanMoveVisual();
        _currentGroundPosition = onGround ? ground.point : glm::vec3(0.0f);
    } else if (physics.Raycast(ray, ground, 1000.0f, layers->GroundMask())) {
        _currentGroundPosition = ground.point;
    }
    if (!_selectedEnvironment.empty()) ShowDragAnswer(ray);
}

// Fighters are cast for with a sphere of radius 1, places with 0.05, so a fighter is much easier
// to hit and wins over a place behind it. A hit that is no drag target falls through to the
// places, and a selected place never counts as a target.
IDragTarget* NewGameplayManager::FindDragTarget(const Ray& ray) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    LayersManager* layers = LayersManager::Instance();
    PhysicsHit hit;
    // The release's own casts, in its order: fighters first, then places.
    if (physics.SphereCast(ray, 1.0f, hit, 300.0f, layers->EnemyUnitMask()) && hit.gameObject)
        if (auto* target = ComponentCache::GetCachedComponentThisOrParent<IDragTarget>(hit.gameObject))
            return target;
    if (physics.SphereCast(ray, 0.05f, hit, 300.0f, layers->EnvironmentMask()) && hit.gameObject)
        if (auto* target = ComponentCache::GetCachedComponentThisOrParent<IDragTarget>(hit.gameObject);
            target && !IsSelected(dynamic_cast<const Object*>(target)))
            return target;
    return nullptr;
}

// Needs a selection that is not empty, since it reads the front entry. The answer comes from the
// same AnswerDrag that SayRefusal quotes, so the colour during the drag and the word after the
// release agree.
void NewGameplayManager::ShowDragAnswer(const Ray& ray) {
    IDragTarget* target = FindDragTarget(ray);
    const IMoveFrom* source = _selectedEnvironment.front().Environment.Get();
    MeshArrow::Aim aim = MeshArrow::Aim::Free;
    if (target && source) {
        const bool accepts = target->AnswerDrag(*source).accepts;
        target->ShowDragHover(accepts);
        aim = accepts ? MeshArrow::Aim::Sends : MeshArrow::Aim::Refused;
    }
    // Every arrow wears the answer given to the first source, the one a release would command.
    for (SelectedEnvironment& entry : _selectedEnvironment)
        if (MeshArrow* arrow = entry.Arrow.Get()) arrow->SetAim(aim);
}

// A release that sent nothing says why where the finger let go: the target's word, or that nothing was
// there when the arrow was drawn out clear of its spot.
void NewGameplayManager::SayRefusal(const Ray& ray, const SelectedEnvironment& source) {
    const IMoveFrom* place = source.Environment.Get();
    if (!place) return;
    std::string word;
    if (IDragTarget* target = FindDragTarget(ray)) {
        word = target->AnswerDrag(*place).refusal;
    } else if (GameObject* anchor = place->SnappingPoint().Get()) {
        // Measured flat, without height: an offset of (1, 1) is about 1.4 and stays silent like a
        // plain tap, while (3, 4) is 5 and gets the word.
        const glm::vec3 d = _currentGroundPosition - anchor->transform().Position();
        if (glm::length(glm::vec2(d.x, d.z)) > 2.0f) word = kNoTargetWord;
    }
    // A target that accepts, or gives no reason, leaves the word empty, and then no text appears.
    if (word.empty()) return;
    FloatingTextRequest request;
    // Without a resources manager the request keeps its default channel.
    if (ResourcesManager* resources = ResourcesManager::Instance())
        request.channel = resources->FloatingTextChannel();
    request.text = std::move(word);
    request.position = _currentGroundPosition + glm::vec3(0.0f, 1.0f, 0.0f);
    request.color = glm::vec4(1.0f, 0.62f, 0.52f, 1.0f);
    request.lifetime = 1.4f;
    FloatingTextSpawner::Spawn(request);
}

// Serves as a list of kinds to leave at home, so that only workers go to a hub. A new kind of
// fighter has to be added here, or it would be sent to gather with them.
const std::vector<UnitType>& NewGameplayManager::FighterKinds() {
    static const std::vector<UnitType> kinds{UnitType::Warrior,      UnitType::ArmoredKnight,
                                             UnitType::Archer,       UnitType::HeavyKnight,
                                             UnitType::SpearWarrior, UnitType::General};
    return kinds;
}

// The order decides the word: an enemy outside the current stage is "Out of reach" even when the
// source has no fighters either. These are the conditions TouchEnded and AttackCommand act on, so
// change them together.
DragAnswer NewGameplayManager::AnswerAttack(const IMoveFrom& source, const IFightingUnit* member) const {
    if (!IsEnemyInCurrentStage(member)) return {false, "Out of reach"};
    if (source.CanMoveUnitsCount({UnitType::Worker}) == 0) return {false, "No fighters"};
    return {true, ""};
}

void NewGameplayManager::TouchEnded(const Ray& ray) {
    if (DisableOpenTilesForThisTouch) return;
    SetDrag(true);
    if (!_selectedEnvironment.empty()) {
        PhysicsHit hit;
        bool attacked = false;
        // An enemy of the current stage under the wide sphere makes the release an attack; any
        // other fighter is ignored and the release is tried as a move.
        if (PhysicsWorld::Get().SphereCast(ray, 1.0f, hit, 300.0f,
                                           LayersManager::Instance()->EnemyUnitMask()) &&
            hit.gameObject)
            if (IFightingUnit* enemy = hit.gameObject->GetComponent<IFightingUnit>();
                enemy && IsEnemyInCurrentStage(enemy)) {
                AttackCommand(_selectedEnvironment.front(), enemy, hit.point);
                // Set even if AttackCommand found nobody to send, so a failed attack does not turn
                // into a move to a place behind the enemy.
                attacked = true;
            }
        if (!attacked) MoveToCommand(_selectedEnvironment.front(), ray);
        // CanMove still false means that nobody left. The reason must be given before
        // ClearSelection empties the list it is read from.
        if (!_selectedEnvironment.front().CanMove) SayRefusal(ray, _selectedEnvironment.front());
    }
    SetDrag(true);
    ClearSelection();
}

// Sends all free units but the workers at the enemy. Any early return leaves CanMove false, which
// the caller reads as a refusal.
void NewGameplayManager::AttackCommand(SelectedEnvironment& source, IFightingUnit* target,
                                       const glm::vec3& hitPoint) {
    IMoveFrom* place = source.Environment.Get();
    if (!place) return;
    // The list names who stays, not who goes: the count and the removal below both leave these
    // kinds out, and they must get the same list for n to hold.
    const std::vector<UnitType> workers{UnitType::Worker};
    const int n = place->CanMoveUnitsCount(workers);
    if (n == 0) return;
    std::vector<Ref<Unit>> group = place->RemoveUnits(workers, n);
    UnitManager* units = UnitManager::Instance();
    // The goal is put at height 0, because the hit point lies somewhere on the enemy's body.
    units->MoveGroupTo(group, {hitPoint.x, 0.0f, hitPoint.z}, UnitStatus::MovingToFight, UnitStatus::Fighting,
                       nullptr);
    // The fight is opened in the name of the first unit alone; if that one is no fighter, none is
    // created.
    if (!group.empty())
        if (auto* first = dynamic_cast<IFightingUnit*>(group.front().Get()))
            units->CreateNewFight(first, target);
    // Raised before the event, so a listener that reads the count already finds this command in
    // it.
    ++_commandsGiven;
    EventBus::Global().Execute(InGameEvents::PlayerDidCommand);
    Play(_feedbacks.sendSquad);
    // Makes the arrow leave in its success look and keeps SayRefusal quiet.
    source.CanMove = true;
}

// A release on a place that takes units hands it the spot's idle units of the kinds it takes: workers to
// a resource hub, as many as it has free objects for; the kinds a captured place lists to that place.
void NewGameplayManager::MoveToCommand(SelectedEnvironment& source, const Ray& ray) {
    PhysicsHit hit;
    if (!PhysicsWorld::Get().SphereCast(ray, 0.05f, hit, 300.0f,
                                        LayersManager::Instance()->EnvironmentMask()) ||
        !hit.gameObject)
        return;
    IMoveFrom* place = source.Environment.Get();
    if (!place) return;
    IMoveTo* target = nullptr;
    std::vector<UnitType> leftHome;
    // The hub is looked for first, so where both kinds are found the hub takes the units.
    if (auto* hub = ComponentCache::GetCachedComponentThisOrParent<ResourceHub>(hit.gameObject)) {
        target = hub;
        leftHome = FighterKinds();
    } else if (auto* captured =
                   ComponentCache::GetCachedComponentThisOrParent<CapturedEnvironment>(hit.gameObject)) {
        target = captured;
        leftHome = captured->KindsNotTaken();
    }
    // A place of neither kind takes nobody, and the release counts as refused.
    if (!target) return;
    // The smaller side decides: 5 idle units and room for 3 send 3, and the other 2 stay. With no
    // idle units or no room, nothing is removed from the source.
    const int n = std::min(place->CanMoveUnitsCount(leftHome), target->CanReceiveUnitsCount());
    if (n <= 0) return;
    GameObject* anchor = target->SnappingPoint().Get();
    // Units head for the target's anchor; without one, the point the finger hit stands in.
    target->ReceiveUnits(place->RemoveUnits(leftHome, n), anchor ? anchor->transform().Position() : hit.point,
                         0.0f);
    Play(_feedbacks.sendSquad);
    source.CanMove = true;
}

// IMoveFrom and IMoveTo are separate bases, so pointers to the same place may differ. Casting both
// sides to Object gives one identity to compare; null is never selected.
bool NewGameplayManager::IsSelected(const Object* place) const {
    return place &&
           std::any_of(_selectedEnvironment.begin(), _selectedEnvironment.end(), [place](const auto& e) {
               return dynamic_cast<const Object*>(e.Environment.Get()) == place;
           });
}

// The arrow is optional: with no template, or one that returns null, the place is still selected
// and can be commanded.
void NewGameplayManager::AddSelectedEnvironment(IMoveFrom* place) {
    SelectedEnvironment entry;
    entry.Environment = place;
    if (_arrowTemplate)
        if (MeshArrow* arrow = _arrowTemplate()) {
            GameObject* anchor = place->SnappingPoint().Get();
            arrow->transform().SetPosition(anchor ? anchor->transform().Position() : glm::vec3(0.0f));
            // glm::quat takes w first, so this is the identity rotation.
            arrow->transform().SetRotation(glm::quat(1, 0, 0, 0));
            entry.Arrow = arrow;
        }
    _selectedEnvironment.push_back(entry);
    UpdateSelectedEnvironment(_selectedEnvironment.back());
}

// The arrow, the place and its anchor can each be gone by now; the arrow then keeps its last
// points.
void NewGameplayManager::UpdateSelectedEnvironment(SelectedEnvironment& entry) {
    MeshArrow* arrow = entry.Arrow.Get();
    IMoveFrom* place = entry.Environment.Get();
    GameObject* anchor = place ? place->SnappingPoint().Get() : nullptr;
    if (arrow && anchor) arrow->UpdateArrow(anchor->transform().Position(), _currentGroundPosition);
}

// The arrows outlive the list: each plays the exit chosen by its entry's CanMove and then destroys
// its own object.
void NewGameplayManager::ClearSelection() {
    for (SelectedEnvironment& entry : _selectedEnvironment)
        if (MeshArrow* arrow = entry.Arrow.Get()) arrow->DestroyArrow(entry.CanMove);
    _selectedEnvironment.clear();
}

// Taps every resource within a quarter unit of the ray, not just the nearest. The result tells
// whether anything on the layer was hit, even an object without a Resource, and TouchBegan then
// looks no further.
bool NewGameplayManager::TapResources(glm::vec2 screen) {
    Camera* camera = GetCamera();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    const int hits = PhysicsWorld::Get().SphereCastAll(ray, 0.25f, _castHitResult, 300.0f,
                                                       LayersManager::Instance()->ResourcesLayer());
    for (int i = 0; i < hits; ++i) {
        if (GameObject* go = _castHitResult[static_cast<size_t>(i)].gameObject)
            if (Resource* resource = go->GetComponent<Resource>()) resource->OnTap();
    }
    _castHitResult.fill({});  // the hits name objects of this frame only
    return hits > 0;
}

// A framing that is due is dealt with before the stage is checked, so a stage completed now sets a
// time for a later frame.
void NewGameplayManager::HandleMap() {
    FrameStageWhenDue();
    RegionMap* map = _currentMap.Get();
    if (!map || !map->IsCurrentStageCompleted()) return;
    map->ChangeToNextStage();
    // Update has already tested this flag, but the step to the next stage may complete the level
    // while it runs. The finish view then owns the camera, and no stage framing may be set.
    if (_currentLevelCompleted) return;
    Play(_feedbacks.stageCompleted);
    // The camera follows the front once the line has come up (1.5 s).
    _frameStageAt = Time::GameTime() + 1.6f;
}

// The early returns leave the time set, so a framing held up by a finger or a menu waits instead
// of lapsing. A stage completed at 40.0 is framed at 41.6 or at the first free moment after.
void NewGameplayManager::FrameStageWhenDue() {
    if (_frameStageAt < 0.0f || Time::GameTime() < _frameStageAt) return;
    // A finger on the map keeps it where it is: the camera follows once the finger is up.
    if (TouchInput* input = TouchInput::Current(); input && input->Detector().TouchInProgress()) return;
    GameManager* game = GameManager::Instance();
    if (game && !game->PlayerInputEnabled()) return;  // a menu or another camera move has the screen
    _frameStageAt = -1.0f;
    Camera* camera = GetCamera();
    if (!camera) return;
    const glm::vec3 from = camera->transform().Position();
    const glm::vec3 framed = FrameCurrentStage(from);
    // Framing returns its start when the points already fit; the test then spares a tween to the
    // same spot.
    if (glm::distance(framed, from) > 0.01f) MoveCamera(framed, 0.8f, nullptr);
}

// Without a map no enemy is in reach, so no release becomes an attack.
bool NewGameplayManager::IsEnemyInCurrentStage(const IFightingUnit* fightingUnit) const {
    RegionMap* map = _currentMap.Get();
    return map && map->IsEnemyInCurrentStage(fightingUnit);
}

// Asks the places gathered at the level's start one by one; the first that knows the unit gives
// the answer. Places destroyed since then are skipped.
std::optional<glm::vec3> NewGameplayManager::FindLastPlace(Unit* unit) const {
    const Ref<Unit> ref(unit);
    for (const auto& p : _moveFromPlaces) {
        glm::vec3 place;
        if (IMoveFrom* from = p.Get(); from && from->GetUnitPlace(ref, place)) return place;
    }
    return std::nullopt;
}

// This and the next two queries give neutral answers without a map: an empty group, progress 0 and
// 0 stages.
std::vector<Ref<IFightingObject>> NewGameplayManager::GetGroupOfEnemiesForStage() const {
    RegionMap* map = _currentMap.Get();
    return map ? map->GetGroupOfEnemies() : std::vector<Ref<IFightingObject>>{};
}

float NewGameplayManager::GetCurrentProgress() const {
    RegionMap* map = _currentMap.Get();
    return map ? map->GetCurrentProgress() : 0.0f;
}

int NewGameplayManager::GetStagesCount() const {
    RegionMap* map = _currentMap.Get();
    return map ? map->StagesCount() : 0;
}

// No map gives nullopt rather than a number, so a report can tell "no level" from a real stage.
std::optional<int> NewGameplayManager::ReportedStage() const {
    RegionMap* map = _currentMap.Get();
    if (!map) return std::nullopt;
    return map->CurrentStageNumber();
}

std::optional<double> NewGameplayManager::ReportedProgress() const {
    if (!_currentMap) return std::nullopt;
    // A progress of 0.25 is reported as 25.
    return GetCurrentProgress() * 100.0;
}

// Tallies the fighting units by side and kind, in the order each pair is first met: three player
// archers and one enemy archer give two entries. With no units the list is empty, not nullopt.
std::optional<std::vector<RunReportProvider::UnitCount>> NewGameplayManager::ReportedUnits() const {
    std::vector<UnitCount> counts;
    for (IFightingUnit* unit : FindObjectsOfType<IFightingUnit>()) {
        const std::string side = unit->IsNpc() ? "enemy" : "player";
        const std::string kind(UnitTypeName(unit->GetUnitType()));
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const UnitCount& c) { return c.side == side && c.kind == kind; });
        if (it == counts.end()) {
            counts.push_back({side, kind, 1});
        } else {
            ++it->count;
        }
    }
    return counts;
}

void NewGameplayManager::OnProduceUnits() {
    Play(_feedbacks.unitsSpawn);
}

// The rescan comes before the test of `force` and `building`, so a restored building also changes
// the paths.
void NewGameplayManager::OnBuildingBuilt(BuildingBase* building, bool force) {
    // A new building changes what is walkable.
    Pathfinder::Get().Scan();
    // A build restored from the save at the level's start is no news: only a purchase plays the effect.
    if (!force && building)
        if (EffectPlayer* player = _feedbacks.build.Get())
            player->PlayAt(building->transform().Position(), 1.0f);
}

// The flag goes up first: it ends the stage checks and the selecting of places, so neither
// disturbs the camera's move to the finish mark, shown at the same screen height as in the
// opening.
void NewGameplayManager::OnLevelCompleted() {
    _currentLevelCompleted = true;
    SetDrag(false);
    if (RegionMap* map = _currentMap.Get()) {
        GameObject* finish = map->FinishCameraPosition();
        const glm::vec3 target = GetCameraPositionForObject(
            finish ? finish->transform().Position() : glm::vec3(0.0f), {0.5f, 0.7f});
        MoveCamera(target, 0.5f, nullptr);
    }
    UIManager* ui = UIManager::Instance();
    UIManager::Hide(ui->MainStorageUi());
    UIManager::Show(ui->CompleteLevelUi());
    UIManager::Hide(ui->BattleProgressionUi());
    UIManager::Hide(ui->UnitUpgradesUi());
    UIManager::Hide(ui->UnitUpgradesButtonUi());  // the banner's button is the way on now
}

void NewGameplayManager::OnClearResourcesAfterLevelCompletion() {
    PlayerData& data = PlayerData::Instance();
    // Coins carry over to the next level, everything else drops to 0, and the save makes the loss
    // last through a restart.
    for (auto& r : data.Resources)
        if (r.ResourceId != ResourcesManager::CoinId) r.Quantity = 0;
    data.Save();
}

// Archers get the arrow effect; each other kind, whatever it is, gets the sword.
void NewGameplayManager::OnUnitPunch(UnitType unitType) {
    Play(unitType == UnitType::Archer ? _feedbacks.arrow : _feedbacks.sword);
}

void NewGameplayManager::OnUnitLevelUpdated(UnitType, int) {
    Play(_feedbacks.unitsUpgrade);
}

}  // namespace fl
