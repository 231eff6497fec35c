/*
 * Brings the application up and keeps game time, saving and the stored switches in step with its
 * lifecycle. Awake sets the frame rate, starts the social client and subscribes to the lifecycle;
 * OnEnable either stops at the terms form or goes on to PrivacyAndTermsAccepted, which starts the
 * level after a short wait. The hidden, pause and focus callbacks meet in SetPaused, which holds a
 * bit per reason. Hiding and backgrounding also write a waiting save at once.
 */
#include "game/core/flow/Bootstrapper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/SocialClient.h"
#include "engine/platform/WebLink.h"
#include "engine/render/RenderSystem.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "game/core/services/DynamicResolutionScaling.h"
#include "game/core/services/ToastUtility.h"
#include "game/ui/SettingsUi.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

void Bootstrapper::SetLoadingView(UIViewWrapper* loading) {
    _loading = loading;
}

void Bootstrapper::SetTermsView(UIViewWrapper* terms) {
    _terms = terms;
}

void Bootstrapper::AcceptTerms() {
    UIViewWrapper* terms = _terms.Get();
    if (!terms || !terms->IsShown()) return;  // the start runs once
    terms->HideView(true);
    if (UIViewWrapper* loading = _loading.Get()) loading->ShowView(true);
    // True marks a real tap, which is what makes the acceptance be saved.
    PrivacyAndTermsAccepted(true);
}

void Bootstrapper::Awake() {
    // 60 unless the player asked for 30 to save battery.
    ComfortSettings::Reload();
    Time::SetTargetFrameRate(ComfortSettings::Current().FrameRateCap);
    SocialClient& social = SocialClient::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        // The callback asks IsInitialized again, so a failed start is logged and the game goes on
        // without the client.
        social.Init(
            [] {
                SocialClient& s = SocialClient::Instance();
                if (s.IsInitialized()) {
                    s.ActivateApp();
                } else {
                    Log::Message("Failed to initialize the social SDK");
                }
            },
            &Bootstrapper::OnHiddenShown);
    }
    // The same handler also went to the social client. Hearing of one change twice does no harm,
    // since the same bit is set or cleared again.
    _hiddenHandler = AppLifecycle::OnHiddenShown(&Bootstrapper::OnHiddenShown);
    // This handler and the next capture the component, so OnDestroy has to remove them by id.
    _pauseHandler = AppLifecycle::OnPause([this](bool paused) { OnApplicationPause(paused); });
    _focusHandler = AppLifecycle::OnFocus([this](bool focused) { OnApplicationFocus(focused); });
    // An operating system may end a hidden or quitting game at any moment: write what is waiting.
    _quitHandler = AppLifecycle::OnQuit([] { PlayerData::Instance().FlushPendingSave(); });
    PlayerData::Instance();
}

void Bootstrapper::OnDestroy() {
    for (int id : {_hiddenHandler, _pauseHandler, _focusHandler, _quitHandler})
        AppLifecycle::Remove(id);
    Time::SetPaused(this, false);
}

void Bootstrapper::OnEnable() {
    SetRenderScale();
    // Asked once: the answer is saved, and the game starts when it is given. A game without a privacy
    // page has nothing to ask about.
    UIViewWrapper* terms = _terms.Get();
    if (terms && !PlayerData::Instance().PrivacyAndTermsAccepted &&
        !GameManager::Instance()->GetGameSettings().PrivacyPolicyUrl().empty()) {
        // While the form waits, PrivacyAndTermsAccepted has not run, so the stored switches are
        // applied here.
        SetSettings();
        terms->ShowView(true);
        return;
    }
    // False because nothing was tapped: the saved flag stays as it is, and a game that gains a
    // privacy page later would still ask.
    PrivacyAndTermsAccepted(false);
    if (UIViewWrapper* loading = _loading.Get()) loading->ShowView(true);
}

void Bootstrapper::SetRenderScale() {
    if (RenderSystem* render = Engine::Current().GetSystem<RenderSystem>()) render->SetRenderScale(1.0f);
    DynamicResolutionScaling::Instance()->RecalcRenderScaleAfterTime(2.0f);
}

void Bootstrapper::OnHiddenShown(bool shown) {
    if (Bootstrapper* live = FindObjectOfType<Bootstrapper>()) {
        live->SetPaused(Hidden, !shown);
    } else {
        // Only the address matters: it is the pause key when no component lives, and being static
        // it is the same when the pause is let go here.
        static const char kHiddenWithoutBootstrapper = 0;
        Time::SetPaused(&kHiddenWithoutBootstrapper, !shown);
    }
    // Game time stops while hidden, and with it a waiting save: write it now instead.
    if (!shown && PlayerData::HasInstance()) PlayerData::Instance().FlushPendingSave();
}

void Bootstrapper::SetPaused(PauseReason reason, bool paused) {
    const bool was = _pausedBy != 0;
    // Hidden and then Unfocused gives 1 | 4 = 5. Being shown again leaves 4, so time still stands;
    // regaining focus leaves 0 and it runs.
    _pausedBy = paused ? static_cast<uint8_t>(_pausedBy | reason) : static_cast<uint8_t>(_pausedBy & ~reason);
    Time::SetPaused(this, _pausedBy != 0);
    // A player who comes back finds the fight paused under its menu, not running on without them.
    if (!was && _pausedBy != 0) GameManager::PauseOnLostFocus();
}

void Bootstrapper::OnApplicationPause(bool paused) {
    SetPaused(Backgrounded, paused);
    if (paused) {
        if (PlayerData::HasInstance()) PlayerData::Instance().FlushPendingSave();
        return;
    }
    SocialClient& social = SocialClient::Instance();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Init([] { SocialClient::Instance().ActivateApp(); });
    }
    if (TouchInput* input = TouchInput::Current()) input->Detector().Redetect();
}

void Bootstrapper::OnApplicationFocus(bool focused) {
    SetPaused(Unfocused, !focused);
    if (focused) SetSettings();
}

void Bootstrapper::SetSettings() {
    const PlayerData& data = PlayerData::Instance();
    SettingsUi::SetMusicToManagers(data.MusicOn);
    SettingsUi::SetSoundToManagers(data.SoundOn);
    SettingsUi::SetVibrationToManagers(data.VibrationOn, false);
}

bool Bootstrapper::ShowPrivacy() {
    const std::string& address = GameManager::Instance()->GetGameSettings().PrivacyPolicyUrl();
    // A tap that opens nothing would look like a broken button: say so.
    if (!address.empty() && WebLink::Open(address) == WebLink::Result::Opened) return true;
    ToastUtility::ShowToastMessage(PrivacyUnavailableText);
    return false;
}

// Both ways into the game end here, from the tap and from a start that needs no asking. The save
// is written only when a tap changes the flag.
void Bootstrapper::PrivacyAndTermsAccepted(bool buttonClicked) {
    PlayerData& data = PlayerData::Instance();
    if (buttonClicked && !data.PrivacyAndTermsAccepted) {
        data.PrivacyAndTermsAccepted = true;
        data.Save();
    }
    SetSettings();
    StartRoutine(StartGame());
}

Routine Bootstrapper::StartGame() {
    // OnEnable asks for the loading view after starting this routine, so the wait lets that view
    // come before the level load.
    co_await Seconds{0.1f};
    GameManager::Instance()->StartGame();
}

}  // namespace fl
