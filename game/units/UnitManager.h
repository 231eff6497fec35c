#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/base/Singleton.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/core/contracts/IFightingUnit.h"
#include "game/core/contracts/UnitStatus.h"
#include "game/units/NewFight.h"
#include "game/units/PlayerUnitsGroup.h"
#include "game/units/Unit.h"

namespace fl {

class BattleLabelAnimationUi;
class SquadUi;

// The fight manager: walks groups of units in formation, keeps the player's squads with their level
// labels and the list of fights (each engaged one under a battle marker), and answers fighters' opponent
// searches from engaged fights only.
class UnitManager : public Singleton<UnitManager> {
  public:
    // Makes a squad label (the `_squadUiTemplate`), at the scene root.
    using SquadUiTemplate = std::function<SquadUi*()>;
    void SetSquadUiTemplate(SquadUiTemplate squadUiTemplate) {
        _squadUiTemplate = std::move(squadUiTemplate);
    }
    void SetSquadUiYPosition(float y) { _squadUiYPosition = y; }
    // Makes the crossed-swords marker that hops over an engaged fight.
    using BattleMarkerTemplate = std::function<BattleLabelAnimationUi*()>;
    void SetBattleMarkerTemplate(BattleMarkerTemplate markerTemplate) {
        _battleMarkerTemplate = std::move(markerTemplate);
    }
    // The display name in a unit template (its `_label`), looked up by the template's name.
    using TemplateLabel = std::function<std::string(const std::string& templateName)>;
    void SetTemplateLabel(TemplateLabel templateLabel) { _templateLabel = std::move(templateLabel); }

    void MoveGroupTo(const std::vector<Ref<Unit>>& group, const glm::vec3& destination, UnitStatus start,
                     UnitStatus end, const Unit::MoveCallback& callback);
    // What a place that takes a squad does with it (a tower, a box, a captured place): the squad walks
    // to the place's snapping point, or to `place` itself when it has none, ready to fight.
    static void SendToPlace(const std::vector<Ref<Unit>>& group, const Ref<GameObject>& snappingPoint,
                            const Transform& place);
    void CreatePlayerUnitsGroup(const std::vector<Ref<Unit>>& units);
    void RemovePlayerUnitFromGroup(const IFightingUnit* unit);
    Ref<IFightingObject> GetGroupOfEnemies(const IFightingUnit* unit) const;
    Ref<IFightingUnit> GetNearestFreeOpponent(const IFightingUnit* unit) const;
    Ref<IFightingUnit> GetNearestOpponent(const IFightingUnit* unit) const;
    void CreateNewFight(IFightingUnit* attacker, IFightingUnit* defender);
    void SetWasContactToFights(const IFightingUnit* unit);
    std::string GetUnitLabel(fl::UnitType type) const;
    void DeinitializeMap();

    const std::vector<NewFight>& Fights() const { return _newFights; }
    const std::vector<std::shared_ptr<PlayerUnitsGroup>>& Squads() const { return _playerUnitsGroups; }

  protected:
    void Update() override;

  private:
    const NewFight* FindEngagedFight(const IFightingUnit* unit) const;
    std::shared_ptr<PlayerUnitsGroup> FindSquad(const IFightingUnit* unit) const;
    // Live members of the side facing `unit` in `fight`, group by group, member by member.
    std::vector<IFightingUnit*> Candidates(const NewFight& fight, const IFightingUnit* unit) const;

    float _squadUiYPosition = 1.0f;
    SquadUiTemplate _squadUiTemplate;
    BattleMarkerTemplate _battleMarkerTemplate;
    TemplateLabel _templateLabel;
    std::vector<NewFight> _newFights;
    std::vector<std::shared_ptr<PlayerUnitsGroup>> _playerUnitsGroups;
    float _checkUiTime = 0.0f;
};

}  // namespace fl
