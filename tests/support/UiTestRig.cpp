/*
 * Sets up scripted input and the UI on an engine and builds rectangles and buttons for tests. The
 * touch source and systems belong to the engine; the public pointers only borrow them. A test
 * makes a canvas, hangs rectangles under it, scripts touches and then runs frames to have them
 * handled.
 */
#include "support/UiTestRig.h"

#include "engine/core/GameObject.h"

namespace fl::test {

UiTestRig::UiTestRig() {
    auto source = std::make_unique<ScriptedTouchSource>();
    script = source.get();
    input = &engine.AddSystem<TouchInput>(std::move(source));
    ui = &UiSystem::Install(engine);
    ui->SetScreenSize({540, 960});
}

RectTransform* UiTestRig::Canvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<RectTransform>();
    // Qualified because the method's own name hides the component type inside this class.
    go->AddComponent<fl::Canvas>();
    return rect;
}

RectTransform* UiTestRig::Rect(const std::string& name, RectTransform* parent, glm::vec2 anchor,
                               glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent ? parent->gameObject() : nullptr);
    auto* rect = go->AddComponent<RectTransform>();
    rect->Place(anchor, pivot, position, size);
    return rect;
}

Button* UiTestRig::MakeButton(const std::string& name, RectTransform* parent, glm::vec2 position,
                              glm::vec2 size) {
    RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    rect->gameObject()->AddComponent<UiImage>();
    return rect->gameObject()->AddComponent<Button>();
}

// Three points from frame 10 give down at 10, move at 11 and up at 12, and 13 is returned for the
// next gesture. A single point only presses, so a tap needs the point twice.
uint64_t UiTestRig::Drag(uint64_t frame, const std::vector<glm::vec2>& points, int finger) {
    size_t i = 0;
    for (glm::vec2 p : points) {
        if (i == 0) {
            script->Down(frame, finger, p);
        } else if (i + 1 == points.size()) {
            script->Up(frame, finger, p);
        } else {
            script->Move(frame, finger, p);
        }
        ++frame;
        ++i;
    }
    return frame;
}

}  // namespace fl::test
