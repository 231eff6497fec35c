#pragma once
#include "engine/core/Ref.h"
#include "game/core/contracts/ITimeProducer.h"
#include "game/core/contracts/UnitType.h"
#include "game/environments/BuildingBase.h"

namespace fl {

class Unit;
class UnitSpot;

// What every producer building shares: a cycle timer that counts down while it may produce, and at its
// end puts up to its quota of new units on its spot, as many as the spot has room for. The quota is
// not used up: each cycle produces again as soon as the spot has room.
class UnitProducerBuilding : public BuildingBase, public ITimeProducer {
  public:
    // Before the object first wakes: the creation handler registers with the spot.
    void ConfigureProducer(UnitSpot* spot, float timeToProduce);

    UnitSpot* Spot() const { return _unitSpot.Get(); }
    virtual fl::UnitType ProducedUnitType() const = 0;

    // ITimeProducer
    float ProducerMaxTime() const override { return _timeToProduce; }
    float ProducerTimer() const override { return _producerTimer; }
    bool IsFull() const override;

  protected:
    void OnCreated() override;
    void Update() override;
    virtual bool CanProduce() const;
    // Makes `count` units around the building and hands them to the spot.
    void Produce(int count);
    int RoomOnSpot() const;
    // True when some active building of type T in the scene, of `lvl` (0: any level), is built.
    template <class T>
    static bool AnyBuilt(int lvl = 0);

    float _timeToProduce = 10.0f;
    float _producerTimer = 10.0f;

  private:
    Ref<UnitSpot> _unitSpot;
};

}  // namespace fl

#include "engine/core/Lookup.h"

namespace fl {

template <class T>
bool UnitProducerBuilding::AnyBuilt(int lvl) {
    for (T* b : FindObjectsOfType<T>())
        if (b->Built() && (lvl == 0 || b->Lvl() == lvl)) return true;
    return false;
}

}  // namespace fl
