/*
 * Gathers the enemy objects and the stage-dependent objects beneath it, then judges how far the
 * stage is beaten from which enemies and units are still alive. Initialize has to run first: with
 * an empty list IsStageCompleted says true while GetStageProgress says 0. Destroyed enemies stay
 * in the list as dead references, so an enemy's index keeps its meaning until the next Initialize.
 */
#include "game/map/MapStage.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/core/flow/GameManager.h"

namespace fl {

void MapStage::Initialize(int currentStage) {
    if (GameObject* mesh = _territoryMeshTransform.Get()) {
        glm::vec3 p = mesh->transform().LocalPosition();
        p.y = GameManager::Instance()->GetGameSettings().EnemyTerritoryVisualYOffset();
        mesh->transform().SetLocalPosition(p);
    }
    _stageEnemies.clear();
    for (IFightingObject* e : gameObject()->GetComponentsInChildren<IFightingObject>())
        _stageEnemies.emplace_back(e);
    _stageDependent.clear();
    for (IStageDependent* d : gameObject()->GetComponentsInChildren<IStageDependent>())
        _stageDependent.emplace_back(d);

    UpdateBorder(currentStage);
    if (_stageNumber < currentStage) {
        // Won in an earlier play of the level: its enemies go at once, without the shrink.
        for (auto& e : _stageEnemies)
            if (IFightingObject* enemy = e.Get()) enemy->DestroyObject();
        CompleteStage(true);
    } else {
        for (auto& d : _stageDependent)
            if (IStageDependent* dep = d.Get()) dep->SetStageComplete(false);
    }
}

// With current stage 2, stages 1 and 2 lose their line and stage 3 keeps it. A hidden line is not
// shown again here.
void MapStage::UpdateBorder(int currentStage) {
    if (currentStage >= _stageNumber)
        if (GameObject* line = _stageLine.Get()) line->SetActive(false);
}

void MapStage::CompleteStage(bool force) {
    if (GameObject* mesh = _territoryMeshTransform.Get()) {
        if (force) {
            mesh->SetActive(false);
        } else {
            // The shrink lasts 1.5 seconds and the mesh may be destroyed meanwhile, so the
            // callback holds a Ref and checks it again.
            Ref<GameObject> meshRef = mesh;
            Tweens::ScaleZ(mesh->transform(), 0.0f, 1.5f).OnComplete([meshRef] {
                if (GameObject* m = meshRef.Get()) m->SetActive(false);
            });
        }
    }
    for (auto& d : _stageDependent)
        if (IStageDependent* dep = d.Get()) dep->SetStageComplete(true);
}

// An index past the end counts as beaten too. Dead references among the units are skipped; one
// live unit is enough to hold the stage.
bool MapStage::IsEnemyBeaten(size_t index) const {
    IFightingObject* enemy = index < _stageEnemies.size() ? _stageEnemies[index].Get() : nullptr;
    if (!enemy) return true;  // destroyed
    for (const auto& unit : enemy->GetFightingUnits())
        if (unit) return false;
    return true;
}

void MapStage::RemoveBeatenEnemy(size_t index) {
    if (index < _stageEnemies.size())
        if (IFightingObject* enemy = _stageEnemies[index].Get()) enemy->DestroyObject();
}

bool MapStage::IsStageCompleted() const {
    for (size_t i = 0; i < _stageEnemies.size(); ++i)
        if (!IsEnemyBeaten(i)) return false;
    return true;
}

// Each enemy object weighs the same, whatever its size. With two of them, one gone and the other
// at 3 of 4 units, the result is 0.5 + 0.5 * (1 - 0.75) = 0.625.
float MapStage::GetStageProgress() const {
    if (_stageEnemies.empty()) return 0.0f;
    const float share = 1.0f / static_cast<float>(_stageEnemies.size());
    float progress = 0.0f;
    for (const auto& e : _stageEnemies) {
        IFightingObject* enemy = e.Get();
        if (!enemy) {
            progress += share;
            continue;
        }
        const auto units = enemy->GetFightingUnits();
        // Also keeps a starting count of zero out of the division below.
        if (units.empty() || enemy->UnitsCountAtStart() <= 0) {
            progress += share;
            continue;
        }
        const float left = static_cast<float>(units.size()) / static_cast<float>(enemy->UnitsCountAtStart());
        progress += share * (1.0f - left);
    }
    return progress;
}

// Puts the stage at `last` and returns where its mesh ends up, which is the start for the next
// stage. With height 10, yaw 60 degrees and `last` at z 5, the mesh gets a z scale of 5 and stands
// at z 15. Without a mesh the next stage starts at the same point.
glm::vec3 MapStage::FixVisualSize(glm::vec3 last) {
    transform().SetPosition(last);
    GameObject* mesh = _territoryMeshTransform.Get();
    if (!mesh) return last;
    const float yaw = glm::radians(mesh->transform().EulerAngles().y);
    glm::vec3 scale = mesh->transform().LocalScale();
    scale.z = _height * std::abs(std::cos(yaw));
    mesh->transform().SetLocalScale(scale);
    mesh->transform().SetPosition(last + glm::vec3(0, 0, 1) * _height);
    return mesh->transform().Position();
}

}  // namespace fl
