#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Ui.h"

namespace fl::test {

// An engine with the UI installed over scripted touches and a 540 × 960 screen (half the reference
// size, so one canvas unit is half a pixel), and helpers to build UI in code.
class UiTestRig {
  public:
    UiTestRig();

    // A screen overlay canvas covering the screen.
    RectTransform* Canvas(const std::string& name = "Canvas");
    // A rectangle fixed at one anchor of its parent.
    RectTransform* Rect(const std::string& name, RectTransform* parent, glm::vec2 anchor, glm::vec2 pivot,
                        glm::vec2 position, glm::vec2 size);
    // A plain image button of the given rectangle.
    Button* MakeButton(const std::string& name, RectTransform* parent, glm::vec2 position, glm::vec2 size);

    // A touch of finger 0 along the points, one event a frame from `frame`: down, moves, up.
    uint64_t Drag(uint64_t frame, const std::vector<glm::vec2>& points, int finger = 0);
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
    ScriptedTouchSource* script = nullptr;
    TouchInput* input = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace fl::test
