#include "engine/platform/SocialClient.h"

#include "engine/platform/AppLifecycle.h"

namespace fl {

SocialClient& SocialClient::Instance() {
    static SocialClient client;
    return client;
}

// Touching the lifecycle first makes its state outlive the static client, which unregisters at exit.
SocialClient::SocialClient() {
    AppLifecycle::Remove(0);
}

SocialClient::~SocialClient() {
    if (lifecycleId_) AppLifecycle::Remove(lifecycleId_);
}

void SocialClient::Init(const InitCallback& onInitialized, HiddenShownHandler onHiddenShown) {
    if (lifecycleId_) AppLifecycle::Remove(lifecycleId_);
    lifecycleId_ = onHiddenShown ? AppLifecycle::OnHiddenShown(std::move(onHiddenShown)) : 0;
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void SocialClient::ActivateApp() {
    if (initialized_) ++activations_;
}

}  // namespace fl
