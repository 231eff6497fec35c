/*
 * Animates one label from its age: Begin resets the state and shows the first frame, then Update
 * advances the age and derives position and colour from it. Begin can run again on the same
 * object.
 */
#include "engine/fx/FloatingText.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/FloatingTextSpawner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiText.h"

namespace fl {

void FloatingText::Begin(std::string text, const Motion& motion, FloatingTextSpawner* spawner) {
    text_ = std::move(text);
    motion_ = motion;
    // Keeps the divisions by lifetime in Color and Place away from zero.
    motion_.lifetime = std::max(motion_.lifetime, 0.01f);
    age_ = 0.0f;
    spawner_ = spawner;
    // Found once and kept, so a later Begin does not search again while the label exists.
    if (!label_) label_ = gameObject()->GetComponentInChildren<UiText>(true);
    if (!canvas_) canvas_ = GetComponent<Canvas>();
    if (UiText* label = label_.Get()) label->SetText(text_);
    if (Canvas* canvas = canvas_.Get()) canvas->SetWorldScale(motion_.size);
    Place();
    Show();
}

void FloatingText::Show() {
    if (UiText* label = label_.Get()) label->SetColor(Color());
}

glm::vec4 FloatingText::Color() const {
    const float t = std::clamp(age_ / motion_.lifetime, 0.0f, 1.0f);
    // At t 0.75 this gives 0.5, half the starting alpha.
    const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    return {motion_.color.x, motion_.color.y, motion_.color.z, motion_.color.w * fade};
}

void FloatingText::Place() {
    const float t = std::clamp(age_ / motion_.lifetime, 0.0f, 1.0f);
    // At t 0.5 the text has already covered 0.75 of its distance.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad: quick rise that settles
    transform().SetPosition(motion_.start + motion_.direction * (motion_.distance * eased));
}

void FloatingText::Update() {
    age_ += Time::DeltaTime();
    Place();
    Show();
    if (age_ < motion_.lifetime) return;
    if (FloatingTextSpawner* spawner = spawner_.Get()) {
        spawner->Release(*this);
    } else {
        GameObject::Destroy(gameObject());  // its spawner went first
    }
}

}  // namespace fl
