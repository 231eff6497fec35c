#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace fl {

// Marks a rectangle that keeps clear of the screen's unsafe edges (a notch, rounded corners, the
// system's gesture bar): the layout stretches it over its parent less the safe-area insets that the
// UiSystem holds, converted to its canvas's units. Put the HUD's panels under one; backdrops that
// should reach the edges stay outside it.
class SafeArea : public Component {
  protected:
    void OnEnable() override { RectTransform::NoteLayoutChange(); }
    void OnDisable() override { RectTransform::NoteLayoutChange(); }
};

}  // namespace fl
