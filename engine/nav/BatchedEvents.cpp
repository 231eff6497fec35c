#include "engine/nav/BatchedEvents.h"

#include "engine/core/Engine.h"

namespace fl {

BatchedEvents& BatchedEvents::Get() {
    Engine& engine = Engine::Current();
    if (auto* b = engine.GetSystem<BatchedEvents>()) return *b;
    return engine.AddSystem<BatchedEvents>();
}

void BatchedEvents::AfterUpdate() {
    // A callback may register a new batch; index so that growth cannot invalidate the loop.
    for (size_t i = 0; i < batches_.size(); ++i)
        batches_[i]->Run();
}

}  // namespace fl
