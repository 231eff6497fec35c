/*
 * Builds a text strip on its own canvas and rewrites it from a shared FrameStats while it is
 * visible. The component sits on the canvas root and hides only the strip below it, so the
 * component's own object stays active. It only reads the figures; whoever else holds the shared
 * pointer adds the frames.
 */
#include "app/FrameStatsOverlay.h"

#include "app/FrameStats.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/HudWidgets.h"

namespace fl {

namespace {
constexpr size_t kLiveFrames = 60;
constexpr double kRefreshSeconds = 0.25;
}  // namespace

FrameStatsOverlay* FrameStatsOverlay::Create(std::shared_ptr<const FrameStats> stats, bool shown) {
    if (!UiSystem::Instance()) UiSystem::Install(Engine::Current());
    GameObject* root = GameObject::Create("FrameStats");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(1000);
    GameObject* strip = GameObject::Create("Strip", root);
    strip->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 8}, {1060, 64});
    HudWidgets::Panel(strip, {0.0f, 0.0f, 0.0f, 0.55f}, false);
    auto* overlay = root->AddComponent<FrameStatsOverlay>();
    overlay->stats_ = std::move(stats);
    overlay->strip_ = strip;
    overlay->text_ = HudWidgets::Label(strip, "measuring…", 34, {0.0f, 0.5f}, 16.0f);
    // Comes after strip_ is set, because SetShown reaches the strip through it.
    overlay->SetShown(shown);
    return overlay;
}

bool FrameStatsOverlay::Shown() const {
    GameObject* strip = strip_.Get();
    return strip && strip->ActiveSelf();
}

void FrameStatsOverlay::SetShown(bool shown) {
    if (GameObject* strip = strip_.Get()) strip->SetActive(shown);
    // Makes the next Update write fresh figures at once instead of waiting out the old interval.
    nextRefresh_ = 0.0;
}

void FrameStatsOverlay::Update() {
    if (!Shown() || !stats_) return;
    // Unscaled time keeps the refresh rate the same when the game's time scale changes.
    const double now = Time::UnscaledTimePrecise();
    if (now < nextRefresh_) return;
    nextRefresh_ = now + kRefreshSeconds;
    if (UiText* text = text_.Get()) text->SetText(stats_->LiveText(kLiveFrames));
}

}  // namespace fl
