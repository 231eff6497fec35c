#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

// The visual half of a unit spot: one point layout per capacity, and the plate sized to the chosen one.
class UiText;

class UnitsPlace : public Component {
  public:
    struct Place {
        int PlaceCount = 0;
        glm::vec2 CanvasSize{0.0f};  // (0, 0) hides the plate
        std::vector<Ref<GameObject>> Points;
    };

    void SetPlaces(std::vector<Place> places) { _places = std::move(places); }
    void SetPlate(GameObject* plate) { Canvas = plate; }

    void SetPlace(int count);
    int GetPlacesCount() const { return _currentPlace ? _currentPlace->PlaceCount : 2; }
    float GetCanvasWidth() const { return _currentPlace ? _currentPlace->CanvasSize.x : 0.0f; }
    const Place* CurrentPlace() const { return _currentPlace; }
    // The label shows "members/capacity".
    void SetCountText(UiText* text);
    void SetCurrentUnitsCount(int count);
    int CurrentUnitsCount() const { return _currentUnitsCount; }
    // The busy marker shows exactly while the spot says it is busy.
    void SetBusyImage(GameObject* image);
    GameObject* BusyImage() const { return _busyImage.Get(); }
    void SetBusy(bool busy);
    bool Busy() const { return _busy; }

    Ref<GameObject> Canvas;  // the plate, scaled to the layout's size

  private:
    std::vector<Place> _places;
    const Place* _currentPlace = nullptr;  // points into _places, which only SetPlaces replaces
    int _currentCount = 0;
    int _currentUnitsCount = 0;
    Ref<UiText> _countText;
    Ref<GameObject> _busyImage;
    bool _busy = false;
};

}  // namespace fl
