/*
 * Adds a background image to an object the caller already has, and puts text on a new child
 * object, so a panel can carry a label.
 */
#include "game/ui/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace fl {

UiImage* HudWidgets::Panel(GameObject* go, glm::vec4 colour, bool touchTarget) {
    auto* image = go->AddComponent<UiImage>();
    image->SetSprite(*IconAtlas::Default()->Find(IconAtlas::kRounded));
    image->SetType(UiImage::Type::Sliced);
    image->SetColor(colour);
    image->SetTouchTarget(touchTarget);
    return image;
}

UiText* HudWidgets::Label(GameObject* parent, const std::string& text, float size, glm::vec2 alignment,
                          float sideMargin) {
    GameObject* go = GameObject::Create("Text", parent);
    // The inset is at the sides alone: with a margin of 16, a parent 300 wide leaves the text 268.
    go->AddComponent<RectTransform>()->Stretch({sideMargin, 0, sideMargin, 0});
    auto* label = go->AddComponent<UiText>();
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetOutline(true);
    label->SetText(text);
    return label;
}

}  // namespace fl
