#pragma once

namespace fl {

// Vibration: a global switch and a short light pulse. The pulse goes to the first SDL haptic device
// that can rumble (a phone's vibrator, a pad); with none, or before Open, it is silent but still
// counted, so callers and tests see what would have been felt.
class Haptics {
  public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Looks for a device; headless runs never call it. Returns whether one was found.
    static bool Open();
    static void Close();
    static bool HasDevice();

    // The light "selection" pulse, scaled by strength in (0, 1]. False when switched off or too weak.
    static bool Pulse(float strength = 1.0f);
    static int PulsesPlayed();
    static void ResetCount();
};

}  // namespace fl
