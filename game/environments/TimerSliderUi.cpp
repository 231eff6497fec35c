/*
 * Mirrors the producer found among its parents: each frame it switches between bar and full label
 * when the full state changes, and sets the bar to the share of time left.
 */
#include "game/environments/TimerSliderUi.h"

#include "engine/ui/UiImage.h"
#include "game/core/contracts/ITimeProducer.h"

namespace fl {

void TimerSliderUi::Awake() {
    _timeProducer = gameObject()->GetComponentInParent<ITimeProducer>(true);
    if (GameObject* label = _fullLabel.Get()) label->SetActive(false);
    if (GameObject* parent = _parent.Get()) parent->SetActive(true);
    // The objects were just set to match this value; Update touches them only when the state
    // differs from it.
    _isFull = false;
}

void TimerSliderUi::Update() {
    ITimeProducer* producer = _timeProducer.Get();
    if (!producer) return;
    const bool full = producer->IsFull();
    if (full != _isFull) {
        if (GameObject* label = _fullLabel.Get()) label->SetActive(full);
        if (GameObject* parent = _parent.Get()) parent->SetActive(!full);
        _isFull = full;
    }
    // A cycle of no length has nothing to show.
    if (producer->ProducerTimer() > 0.0f && producer->ProducerMaxTime() > 0.0f)
        if (UiImage* slider = _sliderTransform.Get())
            slider->SetFillAmount(producer->ProducerTimer() / producer->ProducerMaxTime());
}

}  // namespace fl
