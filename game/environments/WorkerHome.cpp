/*
 * Counts down while the home is built and has both a queue and room, then produces one batch for
 * its spot.
 */
#include "game/environments/WorkerHome.h"

#include "engine/core/Time.h"

namespace fl {

bool WorkerHome::CanBuild() const {
    return Lvl() == 1 || AnyBuilt<WorkerHome>(Lvl() - 1);
}

bool WorkerHome::CanProduce() const {
    return Spot() && RoomOnSpot() > 0 && ProducingQueueLength > 0;
}

void WorkerHome::Update() {
    if (!_built) return;
    if (!CanProduce()) {
        _producerTimer = _timeToProduce;
        return;
    }
    if (_producerTimer <= 0.0f) return;
    _producerTimer -= Time::DeltaTime();
    // The smaller limit sets the batch: 5 queued with room for 3 produces 3.
    if (_producerTimer <= 0.0f && CanProduce()) Produce(std::min(ProducingQueueLength, RoomOnSpot()));
}

}  // namespace fl
