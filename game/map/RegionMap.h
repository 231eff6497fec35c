#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IFightingObject.h"
#include "game/map/LevelStartCondition.h"

namespace fl {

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
        Ref<GameObject> enemyCastle;
        Ref<GameObject> playerBaseCameraPosition;
        Ref<GameObject> finishCameraPosition;
        Ref<PlayerFrontLine> playerFrontLine;
        std::vector<Ref<MapStage>> stages;
        std::vector<LevelStartCondition> startConditions;
    };
    void Configure(Setup setup) { _setup = std::move(setup); }

    void InitializeMap();
    void ChangeToNextStage();
    float GetCurrentProgress() const;
    std::vector<Ref<IFightingObject>> GetGroupOfEnemies() const;
    bool IsEnemyInCurrentStage(const IFightingUnit* fightingUnit) const;
    glm::vec3 GetStagePosition(int stageNumber) const;
    void FixVisualSize();

    GameObject* FinishCameraPosition() const { return _setup.finishCameraPosition.Get(); }
    GameObject* PlayerBaseCameraPosition() const { return _setup.playerBaseCameraPosition.Get(); }
    GameObject* EnemyCastle() const { return _setup.enemyCastle.Get(); }
    int StagesCount() const { return static_cast<int>(_setup.stages.size()); }
    int CurrentStageNumber() const { return _currentStageNumber; }
    MapStage* CurrentStage() const { return _currentStage.Get(); }
    bool IsCurrentStageCompleted() const;
    const std::vector<Ref<UnitSpot>>& Spots() const { return _spots; }
    const std::vector<Ref<ResourcePack>>& ResourcePacks() const { return _resourcePacks; }

  private:
    MapStage* FindStage(int number) const;

    Setup _setup;
    int _currentStageNumber = 1;
    Ref<MapStage> _currentStage;
    std::vector<Ref<UnitSpot>> _spots;
    std::vector<Ref<ResourcePack>> _resourcePacks;
};

}  // namespace fl
