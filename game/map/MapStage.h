#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/IStageDependent.h"

namespace fl {

// One band of enemy territory with its enemy objects. Completed once none of them has a unit left.
class MapStage : public Component {
  public:
    void Configure(int stageNumber, GameObject* stageLine, GameObject* territoryMesh, float height) {
        _stageNumber = stageNumber;
        _stageLine = stageLine;
        _territoryMeshTransform = territoryMesh;
        _height = height;
    }

    void Initialize(int currentStage);
    void UpdateBorder(int currentStage);
    void CompleteStage(bool force);
    bool IsStageCompleted() const;
    float GetStageProgress() const;
    // Takes the point where the stage before ended and returns where this mesh now stands, which
    // RegionMap hands to the next stage.
    glm::vec3 FixVisualSize(glm::vec3 last);

    const std::vector<Ref<IFightingObject>>& StageEnemies() const { return _stageEnemies; }
    // The enemy object at `index` of StageEnemies has nobody left (or is gone).
    bool IsEnemyBeaten(size_t index) const;
    // Takes an enemy object beaten in an earlier play of the stage off the map, without its reward.
    void RemoveBeatenEnemy(size_t index);
    int StageNumber() const { return _stageNumber; }
    GameObject* StageLine() const { return _stageLine.Get(); }
    GameObject* TerritoryMesh() const { return _territoryMeshTransform.Get(); }

  private:
    // Compared with the level's current stage: lower means already won, higher means still ahead.
    int _stageNumber = 1;
    Ref<GameObject> _stageLine;
    Ref<GameObject> _territoryMeshTransform;
    float _height = 10.0f;
    std::vector<Ref<IFightingObject>> _stageEnemies;
    std::vector<Ref<IStageDependent>> _stageDependent;
};

}  // namespace fl
