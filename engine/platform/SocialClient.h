#pragma once
#include <functional>

namespace fl {

// The social platform, as a local client: it initialises at once and records app activations. It has
// no overlay of its own, so the hidden/shown handler hears about the game window being hidden or shown.
class SocialClient {
  public:
    using InitCallback = std::function<void()>;
    using HiddenShownHandler = std::function<void(bool shown)>;

    static SocialClient& Instance();

    // Calls onInitialized before returning. A second Init replaces the hidden/shown handler.
    void Init(const InitCallback& onInitialized = {}, HiddenShownHandler onHiddenShown = {});
    bool IsInitialized() const { return initialized_; }
    void ActivateApp();
    int Activations() const { return activations_; }

    SocialClient();
    ~SocialClient();
    SocialClient(const SocialClient&) = delete;
    SocialClient& operator=(const SocialClient&) = delete;

  private:
    bool initialized_ = false;
    int activations_ = 0;
    int lifecycleId_ = 0;
};

}  // namespace fl
