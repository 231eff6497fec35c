/*
 * Plays short rumble pulses on one SDL haptic device held in a shared static State. Open must
 * succeed before a pulse can be felt, and Close gives back both the device and the subsystem. The
 * enabled switch and the pulse count are independent of the device and survive Close.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace fl {

namespace {
constexpr float kLightStrength = 0.35f;  // a tick, not a buzz
constexpr Uint32 kLightMillis = 25;

struct State {
    bool enabled = true;
    bool subsystem = false;
    SDL_Haptic* device = nullptr;
    int pulses = 0;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void Haptics::SetEnabled(bool enabled) {
    S().enabled = enabled;
}
bool Haptics::IsEnabled() {
    return S().enabled;
}

bool Haptics::Open() {
    State& s = S();
    if (s.device) return true;
    // The subsystem stays up when no device is found, so a later Open searches again without a
    // second init for Close to balance.
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Message(std::string("No vibration: ") + SDL_GetError());
            return false;
        }
        s.subsystem = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            s.device = h;
            return true;
        }
        SDL_HapticClose(h);
    }
    return false;
}

void Haptics::Close() {
    State& s = S();
    // The device is closed before the subsystem it belongs to.
    if (s.device) SDL_HapticClose(s.device);
    s.device = nullptr;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.subsystem = false;
}

bool Haptics::HasDevice() {
    return S().device != nullptr;
}

bool Haptics::Pulse(float strength) {
    State& s = S();
    // NaN needs the isfinite test because it would pass the comparison with 0.
    if (!s.enabled || !std::isfinite(strength) || strength <= 0.0f) return false;
    // Strength 0.5 plays at 0.175; anything above 1 plays at 0.35.
    if (s.device) SDL_HapticRumblePlay(s.device, kLightStrength * std::min(strength, 1.0f), kLightMillis);
    ++s.pulses;
    return true;
}

int Haptics::PulsesPlayed() {
    return S().pulses;
}
void Haptics::ResetCount() {
    S().pulses = 0;
}

}  // namespace fl
