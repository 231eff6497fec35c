#include "app/DeviceServices.h"

#include "engine/audio/SoundManager.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Haptics.h"

namespace fl {

void DeviceServices::Start(Mode mode) {
    const bool devices = mode == Mode::Devices;
    SoundManager::Instance().Init(devices ? SoundManager::Output::Device : SoundManager::Output::Silent);
    if (devices) Haptics::Open();
    // A phone may end a backgrounded app without another word: what is buffered goes out first.
    AppLifecycle::OnPause([](bool paused) {
        if (paused) AnalyticsClient::Instance().SendNow();
    });
    AppLifecycle::OnQuit([] { AnalyticsClient::Instance().SendNow(); });
}

void DeviceServices::Stop() {
    AnalyticsClient::Instance().SendNow();
    AppLifecycle::Reset();
    SoundManager::Instance().Shutdown();
    Haptics::Close();
}

}  // namespace fl
