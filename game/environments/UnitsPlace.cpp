/*
 * Picks the point layout that matches a spot's capacity, fits the plate to it, and keeps the count
 * label and busy marker up to date.
 */
#include "game/environments/UnitsPlace.h"

#include <glm/gtx/norm.hpp>

#include "engine/ui/UiText.h"

namespace fl {

void UnitsPlace::SetPlace(int count) {
    const Place* chosen = nullptr;
    for (const Place& p : _places)
        if (p.PlaceCount == count) {
            chosen = &p;
            break;
        }
    if (chosen)
        if (GameObject* plate = Canvas.Get()) {
            const bool hidden = glm::length2(chosen->CanvasSize) < 1e-10f;
            plate->SetActive(!hidden);
            glm::vec3 s = plate->transform().LocalScale();
            plate->transform().SetLocalScale({chosen->CanvasSize.x, s.y, chosen->CanvasSize.y});
        }
    // Without a match this becomes null: the plate keeps its last size, and GetPlacesCount falls
    // back to 2.
    _currentPlace = chosen;
    _currentCount = count;
}

void UnitsPlace::SetCountText(UiText* text) {
    _countText = text;
}

void UnitsPlace::SetBusyImage(GameObject* image) {
    _busyImage = image;
    // Applies the stored state at once, so a marker attached after SetBusy starts out right.
    SetBusy(_busy);
}

void UnitsPlace::SetBusy(bool busy) {
    _busy = busy;
    if (GameObject* image = _busyImage.Get(); image && image->ActiveSelf() != busy) image->SetActive(busy);
}

void UnitsPlace::SetCurrentUnitsCount(int count) {
    _currentUnitsCount = count;
    // The capacity in the label is refreshed only here; SetPlace alone leaves the old text
    // standing.
    if (UiText* text = _countText.Get())
        text->SetText(std::to_string(count) + "/" + std::to_string(GetPlacesCount()));
}

}  // namespace fl
