#pragma once

namespace fl {

// Brings the device services up for one run and down at its end. A windowed run opens the audio device
// and looks for a vibration motor; a headless run opens neither (sound stays silent, pulses are only
// counted). Both send buffered analytics when the app goes to the background, quits, or stops.
class DeviceServices {
  public:
    enum class Mode { Headless, Windowed };
    static void Start(Mode mode);
    static void Stop();
};

}  // namespace fl
