#pragma once
#include <glm/glm.hpp>
#include <string>

namespace fl {

class GameObject;
class UiImage;
class UiText;

// The two pieces every HUD is made of: a rounded, tinted panel and an outlined label filling its parent.
class HudWidgets {
  public:
    static UiImage* Panel(GameObject* go, glm::vec4 colour, bool touchTarget);
    static UiText* Label(GameObject* parent, const std::string& text, float size,
                         glm::vec2 alignment = {0.5f, 0.5f}, float sideMargin = 16.0f);
};

}  // namespace fl
