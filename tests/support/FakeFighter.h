#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/core/contracts/IFightingUnit.h"

namespace fl::test {

// A fighter that only remembers what it was told: for testing the pieces that handle fighters
// without walking, animating or fighting back.
class FakeFighter : public Component, public IFightingUnit {
  public:
    fl::UnitType Type = fl::UnitType::Warrior;
    int LevelSet = 0;  // the last SetLevel, 0 before any
    bool Npc = false;
    std::vector<int> Damage;

    fl::UnitType GetUnitType() const override { return Type; }
    bool IsNpc() const override { return Npc; }
    Ref<Collider> Col() const override { return nullptr; }
    Ref<GameObject> GetGameObject() const override { return Ref<GameObject>(gameObject()); }
    void OnApplyDamage(int damage) override { Damage.push_back(damage); }
    void OnAttackAnimationEnded() override {}
    void OnAnimationApplyDamage() override {}
    Ref<IFightingUnit> AttackOpponent() const override { return nullptr; }
    UnitStatus Status() const override { return UnitStatus::ReadyForMove; }
    void SetLevel(int level) override { LevelSet = level; }
    void SetIsNpc(bool isNpc) override { Npc = isNpc; }
    const std::vector<FreeUnitPlace>& FreeUnitPlaces() const override { return places_; }
    int GetFreePlace() override { return -1; }

  private:
    std::vector<FreeUnitPlace> places_;
};

}  // namespace fl::test
