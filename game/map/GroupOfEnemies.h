#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IDragTarget.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/IFightingUnit.h"

namespace fl {

class SquadUi;

// One enemy squad standing on the map: the fighters below it, set to the player's own level of their
// kind plus the group's level (within the table), with one label over them. It polls every 0.15 s and
// removes itself once none of its fighters is left; it never learns of deaths by events. A drag from a
// spot onto any of its fighters asks the group, which rings itself while the finger is over it; its
// label greys while its stage is not the current one.
class GroupOfEnemies : public Component, public IFightingObject, public IDragTarget {
  public:
    static constexpr float CheckPeriod = 0.15f;

    // The level is read when the group wakes, which is also when it gathers the fighters below it:
    // build the fighters first, then wake the group.
    explicit GroupOfEnemies(int level = 1) : _level(level) {}
    void SetGroupLevel(int level) { _level = level; }
    int Level() const { return _level; }
    SquadUi* GetSquadUi() const { return _squadUi.Get(); }

    // IFightingObject
    std::vector<Ref<IFightingUnit>> GetFightingUnits() override { return _currentUnitsInGroup; }
    // Where the fighter stood when the group was set up; the group's own position for a stranger.
    glm::vec3 GetPlaceForUnit(const Ref<IFightingUnit>& unit) override;
    int UnitsCountAtStart() const override { return static_cast<int>(_unitPlaces.size()); }
    void DestroyObject() override;

    // IDragTarget
    DragAnswer AnswerDrag(const IMoveFrom& source) const override;
    void ShowDragHover(bool accepts) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Gather();
    void MoveLabelToFighters();
    const IFightingUnit* AnyFighter() const;

    int _level = 1;
    std::vector<Ref<IFightingUnit>> _currentUnitsInGroup;
    Ref<SquadUi> _squadUi;
    std::vector<glm::vec3> _unitPlaces;
    float _checkTime = 0.0f;
};

}  // namespace fl
