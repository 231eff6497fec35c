#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/IDragTarget.h"
#include "game/core/contracts/IMoveTo.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

// A place on the map that squads can be sent to (a watch post, say, that archers man); it lights up its
// highlight exactly while a drag hovers over it (the gameplay manager reports the hover once a frame).
class CapturedEnvironment : public Component, public IMoveTo, public IDragTarget {
  public:
    void Configure(GameObject* snappingPoint, GameObject* hoverObject,
                   std::vector<fl::UnitType> receiveUnitType = {});

    // The kinds the place takes: a drag onto it sends a spot's idle units of these kinds only (none when
    // it lists none).
    const std::vector<fl::UnitType>& ReceiveUnitType() const { return _receiveUnitType; }
    bool Takes(fl::UnitType type) const;
    // Every kind it does not take: what a spot leaves at home when the drag ends on the place.
    std::vector<fl::UnitType> KindsNotTaken() const;
    GameObject* HoverObject() const { return _hoverObject.Get(); }

    // IMoveTo
    Ref<GameObject> SnappingPoint() const override { return _snappingPoint; }
    int CanReceiveUnitsCount() const override { return 1000; }
    void ReceiveUnits(const std::vector<Ref<Unit>>& units, const glm::vec3& originalSnappingPointPosition,
                      float delay) override;
    void SetCanMoveVisual() override { _canMoveVisual = true; }
    // IDragTarget: takes the source's idle units of its kinds.
    DragAnswer AnswerDrag(const IMoveFrom& source) const override;
    void ShowDragHover(bool) override { SetCanMoveVisual(); }

  protected:
    // After every Update, so a hover reported this frame shows this frame.
    void LateUpdate() override;

  private:
    Ref<GameObject> _snappingPoint;
    std::vector<fl::UnitType> _receiveUnitType;
    Ref<GameObject> _hoverObject;
    bool _canMoveVisual = false;
};

}  // namespace fl
