/*
 * Turns the steps of a replay script into touch events, one frame at a time. Collect runs the
 * steps that have come due: touches and taps go into touches_, while the other kinds act on the
 * screen size, the touch input or the game speed. It then drains touches_ into the caller's list
 * and notes in down_ which fingers are held, which Tap reads to pick a free one. Frames must not
 * run backwards, since next_ only moves forward.
 */
#include "game/replay/ReplayTouchSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/flow/GameManager.h"

namespace fl {

// Copies the steps, so the script may go away afterwards. `problems` must not be null: Problem
// writes through it unchecked.
ReplayTouchSource::ReplayTouchSource(const ReplayScript& script, std::shared_ptr<ContentReport> problems)
    : file_(script.File()), steps_(script.Steps()), problems_(std::move(problems)) {
    // Collect stops at the first step of a later frame, so a script out of order has to be sorted.
    // Stable, because a down and an up on the same frame must keep their file order.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

void ReplayTouchSource::Collect(uint64_t frame, std::vector<TouchEvent>& out) {
    // Steps are resolved when their frame comes: a tap needs the buttons of that moment.
    for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
        const ReplayScript::Step& step = steps_[next_];
        switch (step.kind) {
            case ReplayScript::Step::Kind::Touch:
                // Stamped with the current frame, not the step's: if frames 12 and 13 were passed
                // over, their steps both go out at 14, in order.
                touches_.Push(frame, step.event);
                break;
            case ReplayScript::Step::Kind::Tap:
                Tap(frame, step);
                break;
            case ReplayScript::Step::Kind::Screen:
                screen_ = step.screen;
                screenWarned_ = false;
                break;
            case ReplayScript::Step::Kind::Interrupt:
                // The touch input takes it up in this very refresh, right after collecting.
                if (TouchInput* input = TouchInput::Current()) input->Redetect();
                break;
            case ReplayScript::Step::Kind::Speed:
                GameManager::StartAtSpeed(step.speed);
                break;
        }
    }
    ApplyScreen();
    const size_t first = out.size();
    touches_.Collect(frame, out);
    // Only the events added here are looked at; `out` may already hold others.
    for (size_t i = first; i < out.size(); ++i) {
        const TouchEvent& e = out[i];
        if (e.kind == TouchEvent::Kind::Down) down_.insert(e.fingerId);
        if (e.kind == TouchEvent::Kind::Up || e.kind == TouchEvent::Kind::Cancel) down_.erase(e.fingerId);
    }
}

void ReplayTouchSource::Tap(uint64_t frame, const ReplayScript::Step& step) {
    UiSystem* ui = UiSystem::Instance();
    if (!ui) {
        Problem(step, "cannot tap '" + step.button + "': there is no UI");
        return;
    }
    ui->Layout();  // rectangles as they are now, not as the last frame left them
    bool hidden = false;
    RectTransform* target = nullptr;
    for (Button* button : FindObjectsOfType<Button>(true)) {
        if (button->gameObject()->Name() != step.button) continue;
        auto* rect = button->GetComponent<RectTransform>();
        if (rect && rect->LaidOut() && button->IsActiveAndEnabled()) {
            target = rect;
            break;
        }
        // The name exists but this button cannot be tapped. The search goes on, as another object
        // of the same name may be usable.
        hidden = true;
    }
    if (!target) {
        Problem(step, hidden ? "button '" + step.button + "' is not on screen; tap skipped"
                             : "no button named '" + step.button + "' in the loaded scenes; tap skipped");
        return;
    }
    // With finger 10 still held, the tap takes 11.
    int finger = kTapFingerBase;
    while (down_.contains(finger))
        ++finger;
    down_.insert(finger);  // taken now, so a second tap in this frame uses another finger
    const glm::vec2 centre = target->ScreenRect().Center();
    touches_.Down(frame, finger, centre);
    touches_.Up(frame + 1, finger, centre);
}

// Runs on every Collect, not just at a screen step, so a UI or main camera that appears later gets
// the size too.
void ReplayTouchSource::ApplyScreen() {
    if (screen_.x == 0 || !Engine::HasCurrent()) return;
    UiSystem* ui = UiSystem::Instance();
    if (Engine::Current().GetSystem<RenderSystem>()) {
        // A window sizes the UI and the camera itself every frame; say once when positions will be off.
        if (ui && ui->ScreenSize() != screen_ && !screenWarned_) {
            screenWarned_ = true;
            Log::Warning(file_ + ": recorded on a " + std::to_string(screen_.x) + " x " +
                         std::to_string(screen_.y) + " screen, playing on " +
                         std::to_string(ui->ScreenSize().x) + " x " + std::to_string(ui->ScreenSize().y) +
                         "; touches land elsewhere");
        }
        return;
    }
    if (ui) ui->SetScreenSize(screen_);
    if (Camera* camera = Camera::Main()) camera->SetPixelSize(screen_);
}

void ReplayTouchSource::Problem(const ReplayScript::Step& step, const std::string& text) {
    problems_->Add(file_, "line " + std::to_string(step.line), text);
    // Logs the entry as the report holds it, so both carry the same wording.
    Log::Error(problems_->Problems().back());
}

}  // namespace fl
