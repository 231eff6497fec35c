#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenHandle.h"
#include "game/base/Singleton.h"
#include "game/command/CameraFraming.h"
#include "game/core/contracts/IDragTarget.h"
#include "game/core/contracts/UnitType.h"
#include "game/core/flow/LevelInfo.h"
#include "game/replay/RunReportProvider.h"

namespace fl {

class BuildingBase;
class EffectPlayer;
class IFightingObject;
class IFightingUnit;
class IMoveFrom;
class IDragTarget;
class MeshArrow;
class RegionMap;
class Unit;

// The player's hand on the map: initialises the loaded level's map, flies the camera in, reads the
// touch (taps on resource pieces; a press on a spot selects it with a command arrow, and a release on an
// enemy of the current stage sends the spot's ready fighters there, one on a resource hub its idle workers,
// one on a captured place its idle units of the kinds the place takes),
// polls the map for stage completion
// and plays the game's global effects. While a drag is held it asks the target under the finger
// (IDragTarget) whether a release would send, and shows the answer on the arrow and the target; a refused
// release floats the target's word where the finger let go.
// Listens to BuildingBuilt, LevelCompleted, ClearResourcesAfterLevelCompletion, OnUnitPunch and
// UnitLevelUpdated; raises LevelInitialized and PlayerDidCommand.
class NewGameplayManager : public Singleton<NewGameplayManager>, public RunReportProvider {
  public:
    struct Feedbacks {
        Ref<EffectPlayer> sendSquad, build, unitsUpgrade, unitsSpawn, stageCompleted, sword, arrow;
    };
    void SetFeedbacks(const Feedbacks& feedbacks);
    // Makes the command arrow of a selected place (the `_arrowTemplate`).
    using ArrowTemplate = std::function<MeshArrow*()>;
    void SetArrowTemplate(ArrowTemplate arrowTemplate) { _arrowTemplate = std::move(arrowTemplate); }

    struct SelectedEnvironment {
        Ref<IMoveFrom> Environment;
        Ref<MeshArrow> Arrow;
        bool CanMove = false;  // a command was given from this place during the touch
    };
    const std::vector<SelectedEnvironment>& Selection() const { return _selectedEnvironment; }
    const glm::vec3& CurrentGroundPosition() const { return _currentGroundPosition; }

    void InitializeMap(const LevelInfo& levelInfo, const std::function<void()>& onLevelInitialized);
    void DeinitializeMap();
    glm::vec3 GetCameraPositionForObject(glm::vec3 position, glm::vec2 viewPortPosition) const;

    bool LevelInitialized() const { return _levelInitialized; }
    // The level's opening flight from the enemy side to the base has ended.
    bool OpeningFlightDone() const { return _openingFlightDone; }
    // Squads sent on this level so far.
    int CommandsGiven() const { return _commandsGiven; }
    bool CurrentLevelCompleted() const { return _currentLevelCompleted; }
    bool IsEnemyInCurrentStage(const IFightingUnit* fightingUnit) const;
    // The answer of an enemy group, tower or box (any of whose fighters is `member`) to a drag from
    // `source`: it takes the attack while it is of the current stage and the source has fighters ready.
    DragAnswer AnswerAttack(const IMoveFrom& source, const IFightingUnit* member) const;
    // Every kind but the worker: what a release on a hub leaves at the spot.
    static const std::vector<UnitType>& FighterKinds();
    // The word a refused release floats, where no target gave one.
    static constexpr const char* kNoTargetWord = "No target";
    std::vector<Ref<IFightingObject>> GetGroupOfEnemiesForStage() const;
    float GetCurrentProgress() const;
    int GetStagesCount() const;
    RegionMap* CurrentMap() const { return _currentMap.Get(); }
    // The standing position of the unit in the first place that knows it; none when no place does.
    std::optional<glm::vec3> FindLastPlace(Unit* unit) const;
    void OnProduceUnits();

    bool DisableOpenTilesForThisTouch = false;

    // What a run report reads of the level being played.
    std::optional<int> ReportedStage() const override;
    std::optional<double> ReportedProgress() const override;
    std::optional<std::vector<UnitCount>> ReportedUnits() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void HandleTouch();
    // Lands the camera where the opening flight was taking it.
    void EndOpeningFlight();
    // Where the camera, from `start`, shows the current stage's enemies and the player's spots inside
    // the part of the screen the HUD leaves free.
    glm::vec3 FrameCurrentStage(glm::vec3 start);
    void FrameStageWhenDue();
    void HandleMap();
    bool TapResources(glm::vec2 screen);
    void TouchBegan(const Ray& ray);
    void TouchMoved(const Ray& ray);
    void TouchEnded(const Ray& ray);
    // The drag target under the finger, if any; the places being dragged from are not targets.
    IDragTarget* FindDragTarget(const Ray& ray);
    void ShowDragAnswer(const Ray& ray);
    void SayRefusal(const Ray& ray, const SelectedEnvironment& source);
    void AttackCommand(SelectedEnvironment& source, IFightingUnit* target, const glm::vec3& hitPoint);
    void MoveToCommand(SelectedEnvironment& source, const Ray& ray);
    void AddSelectedEnvironment(IMoveFrom* place);
    void UpdateSelectedEnvironment(SelectedEnvironment& entry);
    void ClearSelection();
    // Places are compared as scene objects: one object may be a place to send from and to at once.
    bool IsSelected(const Object* place) const;
    void MoveCamera(glm::vec3 target, float duration, std::function<void()> done);
    void Play(const Ref<EffectPlayer>& feedback);
    Camera* GetCamera();
    CameraDragPinch* DragCamera();
    void SetDrag(bool enabled);

    void OnBuildingBuilt(BuildingBase* building, bool force);
    void OnLevelCompleted();
    void OnClearResourcesAfterLevelCompletion();
    void OnUnitPunch(UnitType unitType);
    void OnUnitLevelUpdated(UnitType unitType, int level);

    Feedbacks _feedbacks;
    Ref<Camera> _camera;
    Ref<CameraDragPinch> _dragCamera;
    Ref<RegionMap> _currentMap;
    std::vector<Ref<IMoveFrom>> _moveFromPlaces;
    bool _currentLevelCompleted = false;
    bool _levelInitialized = false;
    bool _openingFlightDone = false;
    glm::vec2 _currentTouchPosition{0.0f};
    glm::vec3 _currentGroundPosition{0.0f};
    std::vector<SelectedEnvironment> _selectedEnvironment;
    ArrowTemplate _arrowTemplate;
    std::array<PhysicsHit, 10> _castHitResult{};
    TweenHandle _cameraFlight;
    glm::vec3 _openingFlightTarget{0.0f};
    float _frameStageAt = -1.0f;  // game time to frame the new stage at, once the front line has moved
    int _commandsGiven = 0;
};

}  // namespace fl
