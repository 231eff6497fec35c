#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/map/LevelStartCondition.h"

namespace fl {

class BuildingBase;
class EnemyCastle;
class MapStage;
class PlayerFrontLine;
class ResourcePack;
class UnitSpot;

// The root of a level's playing field: its stages in order, the front line, the camera marks, and the
// spots and packs below it. Played stage by stage; the last stage won completes the level.
// Raises LevelCompleted, then ClearResourcesAfterLevelCompletion.
class RegionMap : public Component {
  public:
    struct Setup {
        Ref<fl::EnemyCastle> enemyCastle;
        Ref<GameObject> playerBaseCameraPosition;
        Ref<GameObject> finishCameraPosition;
        Ref<PlayerFrontLine> playerFrontLine;
        std::vector<Ref<MapStage>> stages;
        std::vector<LevelStartCondition> startConditions;
    };
    void Configure(Setup setup) { _setup = std::move(setup); }

    // Also fills the spots with their starting units, once they stand on the front line.
    void InitializeMap();
    // Puts up to the condition's count of new player units on its spot, as many as the spot can take.
    void StartSpotCondition(const LevelStartCondition& condition);
    // Brings each spot's starting squad back up to its starting size, as far as the spot has room.
    void ReinforceSpots();
    void ChangeToNextStage();
    float GetCurrentProgress() const;
    std::vector<Ref<IFightingObject>> GetGroupOfEnemies() const;
    bool IsEnemyInCurrentStage(const IFightingUnit* fightingUnit) const;
    glm::vec3 GetStagePosition(int stageNumber) const;
    void FixVisualSize();

    GameObject* FinishCameraPosition() const { return _setup.finishCameraPosition.Get(); }
    GameObject* PlayerBaseCameraPosition() const { return _setup.playerBaseCameraPosition.Get(); }
    fl::EnemyCastle* EnemyCastle() const { return _setup.enemyCastle.Get(); }
    int StagesCount() const { return static_cast<int>(_setup.stages.size()); }
    int CurrentStageNumber() const { return _currentStageNumber; }
    MapStage* CurrentStage() const { return _currentStage.Get(); }
    bool IsCurrentStageCompleted() const;
    const std::vector<Ref<UnitSpot>>& Spots() const { return _spots; }
    const std::vector<Ref<ResourcePack>>& ResourcePacks() const { return _resourcePacks; }
    const std::vector<Ref<BuildingBase>>& Buildings() const { return _buildings; }
    const std::vector<LevelStartCondition>& StartConditions() const { return _setup.startConditions; }
    // The ids of the resources this level prices or gives (coins left out), lowest first.
    std::vector<int> ResourcesUsed() const;

  protected:
    void Update() override;

  private:
    MapStage* FindStage(int number) const;
    // Notes in the save each enemy object of the current stage that has just been beaten.
    void RecordBeatenEnemies();

    Setup _setup;
    float _nextEmptySpotCheck = 0.0f;
    bool _levelCompleted = false;
    std::vector<Ref<UnitSpot>> _emptySpots;  // spots found empty at the last check
    int _currentStageNumber = 1;
    Ref<MapStage> _currentStage;
    std::vector<Ref<UnitSpot>> _spots;
    std::vector<Ref<ResourcePack>> _resourcePacks;
    std::vector<Ref<BuildingBase>> _buildings;
};

}  // namespace fl
