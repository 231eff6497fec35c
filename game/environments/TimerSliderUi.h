#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class ITimeProducer;
class UiImage;

// A producer's cycle as a draining bar over the building, or "Full" while its spot has no room.
class TimerSliderUi : public Component {
  public:
    void Configure(GameObject* parent, UiImage* slider, GameObject* fullLabel) {
        _parent = parent;
        _sliderTransform = slider;
        _fullLabel = fullLabel;
    }
    bool ShowsFull() const { return _isFull; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Ref<GameObject> _parent;
    Ref<UiImage> _sliderTransform;
    Ref<GameObject> _fullLabel;
    Ref<ITimeProducer> _timeProducer;
    bool _isFull = false;
};

}  // namespace fl
