#pragma once

namespace fl {

// Brings the device services up for one run and down at its end. A played window opens the audio device
// and looks for a vibration motor; headless and screenshot runs open neither (sound stays silent, pulses
// are only counted). All send buffered analytics when the app goes to the background, quits, or stops.
class DeviceServices {
  public:
    enum class Mode { NoDevices, Devices };
    static void Start(Mode mode);
    static void Stop();
};

}  // namespace fl
