#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class UIViewWrapper;

// The start-up component of the main scene: frame rate, the social client, the save, the stored
// switches, and then the first level. Also reacts to the game being hidden, paused and refocused: while
// it is hidden, backgrounded or without focus, game time stands still (a pause the clock honours), and
// a level in play opens its pause menu (GameManager::PauseOnLostFocus), so the player resumes it. On a
// first start with a privacy page it asks for the terms first. Listens to the application's lifecycle
// (AppLifecycle); raises no events.
class Bootstrapper : public Component {
  public:
    void SetLoadingView(UIViewWrapper* loading);
    // The terms form a player meets once: while the save has no acceptance and the game has a privacy
    // page, the start waits behind it until AcceptTerms. Without one the game starts at once.
    void SetTermsView(UIViewWrapper* terms);
    UIViewWrapper* TermsView() const { return _terms.Get(); }
    void AcceptTerms();

    static void SetSettings();
    // Opens the privacy page of the game settings; when there is none or it cannot be opened, a toast
    // says so and the answer is false.
    static bool ShowPrivacy();
    static constexpr const char* PrivacyUnavailableText = "The privacy policy cannot be opened right now.";
    void PrivacyAndTermsAccepted(bool buttonClicked);

    // Why game time stands still; it runs again once no reason is left.
    enum PauseReason : uint8_t { Hidden = 1, Backgrounded = 2, Unfocused = 4 };
    uint8_t PausedBy() const { return _pausedBy; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    Routine StartGame();
    void SetRenderScale();
    static void OnHiddenShown(bool shown);
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void SetPaused(PauseReason reason, bool paused);

    Ref<UIViewWrapper> _loading;
    Ref<UIViewWrapper> _terms;
    int _pauseHandler = 0, _focusHandler = 0, _hiddenHandler = 0, _quitHandler = 0;
    uint8_t _pausedBy = 0;
};

}  // namespace fl
