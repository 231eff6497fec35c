#include "game/environments/UnitProducerBuilding.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/UnitTemplates.h"
#include "game/environments/UnitSpot.h"
#include "game/units/Unit.h"

namespace fl {

void UnitProducerBuilding::ConfigureProducer(UnitSpot* spot, float timeToProduce) {
    _unitSpot = spot;
    // A cycle of no length would produce every frame; a tenth of a second is the shortest sane one.
    _timeToProduce = std::max(timeToProduce, 0.1f);
}

void UnitProducerBuilding::OnCreated() {
    BuildingBase::OnCreated();
    _producerTimer = _timeToProduce;
    if (UnitSpot* spot = _unitSpot.Get()) spot->RegisterBuilding(this);
}

int UnitProducerBuilding::RoomOnSpot() const {
    UnitSpot* spot = _unitSpot.Get();
    return spot ? spot->CanReceiveUnitsCount(ProducedUnitType()) : 0;
}

bool UnitProducerBuilding::IsFull() const {
    UnitSpot* spot = _unitSpot.Get();
    return !spot || !spot->HasFreePlace();
}

bool UnitProducerBuilding::CanProduce() const {
    // A spot holding more members than places answers a negative room: that is no room either.
    return !_levelCompleted && _unitSpot && RoomOnSpot() > 0 && ProducingQueueLength > 0;
}

void UnitProducerBuilding::Update() {
    if (!_built || !_stageCompleted || !CanProduce()) return;
    if (_producerTimer <= 0.0f) return;
    _producerTimer -= Time::DeltaTime();
    if (_producerTimer > 0.0f) return;
    Produce(std::min(ProducingQueueLength, RoomOnSpot()));
    NewGameplayManager::Instance()->OnProduceUnits();
}

void UnitProducerBuilding::Produce(int count) {
    // The next cycle starts whatever this one made, so a cycle that finds no room never stalls the timer.
    _producerTimer = _timeToProduce;
    UnitSpot* spot = _unitSpot.Get();
    if (!spot) return;
    Random& random = Random::Shared();
    for (int i = 0; i < count; ++i) {
        const float angle = random.Range(0.0f, glm::two_pi<float>());
        const float distance = random.Range(0.2f, 0.4f);
        const glm::vec3 offset{std::cos(angle) * distance, 0.0f, std::sin(angle) * distance};
        Unit* unit = UnitTemplates::MakePlayerUnit(ProducedUnitType());
        if (!unit) return;  // a kind without a template: logged there
        unit->transform().SetPosition(transform().Position() + offset);
        spot->ReceiveUnit(unit, 0.0f);
    }
}

}  // namespace fl
