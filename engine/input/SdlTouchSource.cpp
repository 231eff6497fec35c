/*
 * Translates SDL finger, mouse and wheel events into touch events with small finger ids and
 * bottom-left pixel positions. The hub calls Handle for each event, which queues results in
 * pending_ until Collect drains them in arrival order. The fingers_ map holds the fingers now
 * down: a down adds an entry, moves need one, and an up or cancel removes it.
 */
#include "engine/input/SdlTouchSource.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <SDL_video.h>

#include "engine/platform/SdlEventHub.h"

namespace fl {

namespace {
// Cannot clash with a real finger, since finger events carrying SDL's mouse touch id of -1 are
// dropped in Handle.
const std::pair<int64_t, int64_t> kMouse{-1, 0};
}

SdlTouchSource::SdlTouchSource() {
    handlerId_ = SdlEventHub::AddHandler([this](const SDL_Event& e) { Handle(e); });
}

SdlTouchSource::~SdlTouchSource() {
    // The handler captures this object, so it must not outlive it.
    SdlEventHub::RemoveHandler(handlerId_);
}

void SdlTouchSource::SetWindowSize(glm::ivec2 points, glm::ivec2 pixels) {
    // At least 1 in each direction, so the mouse scaling never divides by zero.
    points_ = glm::max(points, glm::ivec2(1));
    pixels_ = glm::max(pixels, glm::ivec2(1));
}

// Starts from the sizes given to SetWindowSize and replaces them with the live window's where SDL
// knows the id. Points are the units of mouse coordinates and pixels those of the drawable, which
// differ on high-density screens.
void SdlTouchSource::Sizes(uint32_t windowId, glm::vec2& points, glm::vec2& pixels) const {
    points = points_;
    pixels = pixels_;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int pw = 0, ph = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &pw, &ph);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (pw > 0 && ph > 0) points = {pw, ph};
        if (dw > 0 && dh > 0)
            pixels = {dw, dh};
        else
            pixels = points;
    }
}

// Returns the id already held by the key, or gives it the lowest free one: with 0 and 2 in use,
// the new finger gets 1.
int SdlTouchSource::Acquire(std::pair<int64_t, int64_t> key) {
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    auto used = [this](int v) {
        for (auto& entry : fingers_)
            if (entry.second == v) return true;
        return false;
    };
    int id = 0;
    while (used(id))
        ++id;
    fingers_[key] = id;
    return id;
}

void SdlTouchSource::Release(std::pair<int64_t, int64_t> key, TouchEvent::Kind kind, glm::vec2 position) {
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;  // an up without a down we saw (e.g. pressed before a reset)
    // The event is queued with its id before the entry goes, because erasing frees that id for the
    // next finger down.
    pending_.push_back({it->second, kind, position});
    fingers_.erase(it);
}

void SdlTouchSource::Handle(const SDL_Event& e) {
    glm::vec2 points, pixels;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL can synthesize touches from the mouse and mouse events from touches; both kinds
            // are skipped, here and below, so one press is not counted twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Sizes(e.tfinger.windowID, points, pixels);
            // SDL gives finger positions as fractions from the top left, so y is flipped: 0.25 in
            // a 1000 pixel high window becomes 750.
            glm::vec2 p{e.tfinger.x * pixels.x, (1.0f - e.tfinger.y) * pixels.y};
            std::pair<int64_t, int64_t> key{e.tfinger.touchId, e.tfinger.fingerId};
            if (e.type == SDL_FINGERDOWN) {
                // A repeated down for a finger already held is ignored.
                if (fingers_.count(key)) return;
                pending_.push_back({Acquire(key), TouchEvent::Kind::Down, p});
            } else if (e.type == SDL_FINGERMOTION) {
                if (auto it = fingers_.find(key); it != fingers_.end())
                    pending_.push_back({it->second, TouchEvent::Kind::Move, p});
            } else {
                Release(key, TouchEvent::Kind::Up, p);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            uint32_t which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
            if (which == SDL_TOUCH_MOUSEID) return;
            uint32_t window = e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID;
            int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            Sizes(window, points, pixels);
            glm::vec2 scale = pixels / points;
            // Half a point is added to aim at the middle of the mouse's cell. In a window 600
            // points high and 1200 pixels high, y 0 becomes 1199 and y 599 becomes 1.
            glm::vec2 p{(static_cast<float>(x) + 0.5f) * scale.x,
                        (points.y - static_cast<float>(y) - 0.5f) * scale.y};
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (e.button.button != SDL_BUTTON_LEFT || fingers_.count(kMouse)) return;
                pending_.push_back({Acquire(kMouse), TouchEvent::Kind::Down, p});
            } else if (e.type == SDL_MOUSEBUTTONUP) {
                if (e.button.button == SDL_BUTTON_LEFT) Release(kMouse, TouchEvent::Kind::Up, p);
            } else if (auto it = fingers_.find(kMouse); it != fingers_.end()) {
                // Motion counts only while the left button is held; plain hovering has no entry
                // and queues nothing.
                pending_.push_back({it->second, TouchEvent::Kind::Move, p});
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            float y = e.wheel.preciseY;
            // SDL reports flipped scrolling with the opposite sign, so this restores one common
            // direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y != 0.0f) pending_.push_back({0, TouchEvent::Kind::Wheel, {}, y});
            return;
        }
        case SDL_WINDOWEVENT:
            // A button released outside an unfocused window never reports its up: end that finger here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Release(kMouse, TouchEvent::Kind::Cancel, {});
            return;
        default:
            return;
    }
}

void SdlTouchSource::Collect(uint64_t, std::vector<TouchEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// Drops held fingers without queuing a cancel; their later moves and ups find no entry and are
// ignored until a new down.
void SdlTouchSource::Reset() {
    fingers_.clear();
    pending_.clear();
}

}  // namespace fl
