/*
 * Keeps a ring lit only while someone goes on asking for it. Show stamps the current frame and
 * switches one of two looks on; LateUpdate turns both off in a frame without a stamp, so callers
 * must repeat ShowUnder every frame.
 */
#include "game/command/DragHighlight.h"

#include "engine/core/Time.h"

namespace fl {

namespace {

void Switch(const Ref<GameObject>& object, bool on) {
    // Calls SetActive only on a change, so a Show repeated each frame costs little.
    if (GameObject* go = object.Get(); go && go->ActiveSelf() != on) go->SetActive(on);
}

}  // namespace

void DragHighlight::Configure(GameObject* acceptLook, GameObject* refuseLook) {
    _accept = acceptLook;
    _refuse = refuseLook;
    Switch(_accept, false);
    Switch(_refuse, false);
}

void DragHighlight::ShowUnder(GameObject* target, bool accepts) {
    if (DragHighlight* ring = target ? target->GetComponentInChildren<DragHighlight>() : nullptr)
        ring->Show(accepts);
}

void DragHighlight::Awake() {
    Switch(_accept, false);
    Switch(_refuse, false);
}

void DragHighlight::Show(bool accepts) {
    _shownFrame = Time::FrameCount();
    _everShown = true;
    Switch(_accept, accepts);
    Switch(_refuse, !accepts);
}

bool DragHighlight::Shown() const {
    const GameObject* a = _accept.Get();
    const GameObject* r = _refuse.Get();
    return (a && a->ActiveSelf()) || (r && r->ActiveSelf());
}

bool DragHighlight::ShowsAccept() const {
    const GameObject* a = _accept.Get();
    return a && a->ActiveSelf();
}

void DragHighlight::LateUpdate() {
    // Without _everShown the initial stamp 0 would pass for a real Show in frame 0.
    if (_everShown && _shownFrame == Time::FrameCount()) return;
    Switch(_accept, false);
    Switch(_refuse, false);
}

}  // namespace fl
