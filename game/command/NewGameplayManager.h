#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenHandle.h"
#include "game/automation/RunReportProvider.h"
#include "game/base/Singleton.h"
#include "game/core/LevelInfo.h"
#include "game/core/UnitType.h"

namespace fl {

class BuildingBase;
class EffectPlayer;
class IFightingObject;
class IFightingUnit;
class IMoveFrom;
class RegionMap;

// The player's hand on the map: initialises the loaded level's map, flies the camera in, reads the
// touch (taps on resource pieces here; selections and attack commands come with the fighters), polls
// the map for stage completion and plays the game's global effects.
// Raises LevelInitialized; listens to BuildingBuilt, LevelCompleted, ClearResourcesAfterLevelCompletion,
// OnUnitPunch and UnitLevelUpdated.
class NewGameplayManager : public Singleton<NewGameplayManager>, public RunReportProvider {
  public:
    struct Feedbacks {
        Ref<EffectPlayer> sendSquad, build, unitsUpgrade, unitsSpawn, stageCompleted, sword, arrow;
    };
    void SetFeedbacks(const Feedbacks& feedbacks);

    void InitializeMap(const LevelInfo& levelInfo, const std::function<void()>& onLevelInitialized);
    void DeinitializeMap();
    glm::vec3 GetCameraPositionForObject(glm::vec3 position, glm::vec2 viewPortPosition) const;

    bool LevelInitialized() const { return _levelInitialized; }
    bool CurrentLevelCompleted() const { return _currentLevelCompleted; }
    bool IsEnemyInCurrentStage(const IFightingUnit* fightingUnit) const;
    std::vector<Ref<IFightingObject>> GetGroupOfEnemiesForStage() const;
    float GetCurrentProgress() const;
    int GetStagesCount() const;
    RegionMap* CurrentMap() const { return _currentMap.Get(); }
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
    void HandleMap();
    bool TapResources(glm::vec2 screen);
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
    glm::vec2 _currentTouchPosition{0.0f};
    std::array<PhysicsHit, 10> _castHitResult{};
    TweenHandle _cameraFlight;
};

}  // namespace fl
