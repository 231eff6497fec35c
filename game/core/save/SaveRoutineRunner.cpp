#include "game/core/save/SaveRoutineRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/save/PlayerData.h"

namespace fl {

namespace {
Ref<SaveRoutineRunner>& Current() {
    static Ref<SaveRoutineRunner> runner;
    return runner;
}
}  // namespace

SaveRoutineRunner& SaveRoutineRunner::Get() {
    if (SaveRoutineRunner* live = Current().Get(); live && live->IsActiveAndEnabled()) return *live;
    GameObject* go = GameObject::Create("(SaveRoutineRunner)");
    Engine::Current().Scenes().MarkPersistent(go);
    Current() = go->AddComponent<SaveRoutineRunner>();
    return *Current().Get();
}

void SaveRoutineRunner::OnDisable() {
    // Routines end with their owner; without this a save requested just before quitting would be lost.
    if (PlayerData::HasInstance()) PlayerData::Instance().FlushPendingSave();
}

}  // namespace fl
