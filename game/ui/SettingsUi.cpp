/*
 * Each toggle flips a stored value, saves it, then redraws its row and applies the change. Sound,
 * music and vibration live in PlayerData, frame rate and handedness in ComfortSettings. The
 * SetSound, SetMusic and SetVibration methods do not save, so ShowView can replay the stored
 * values through them. Their static counterparts for the managers touch no widgets, so they can be
 * called without a view.
 */
#include "game/ui/SettingsUi.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Toast.h"
#include "engine/ui/UiSystem.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "game/tutorial/TutorialManager.h"

namespace fl {

void SettingsUi::ShowView(bool force) {
    UIViewWrapper::ShowView(force);
    const PlayerData& data = PlayerData::Instance();
    // These calls reapply the stored values to the services as well as redrawing the labels;
    // vibration passes false so that opening the view gives no pulse.
    SetSound(data.SoundOn);
    SetMusic(data.MusicOn);
    SetVibration(data.VibrationOn, false);
    RefreshComforts();
}

void SettingsUi::RefreshComforts() {
    const ComfortSettings& c = ComfortSettings::Current();
    // This row shows a number instead of ON or OFF, so it does not go through Refresh; 60 wears
    // the enabled colour, another cap the disabled one.
    if (UiText* text = _frameRate.text.Get()) text->SetText("Frame rate: " + std::to_string(c.FrameRateCap));
    if (UiImage* background = _frameRate.background.Get())
        background->SetColor(c.FrameRateCap == 60 ? _enableColor : _disableColor);
    Refresh(_leftHanded, "Left-handed: ", c.LeftHanded);
}

void SettingsUi::ToggleFrameRate() {
    ComfortSettings& c = ComfortSettings::Current();
    c.ToggleFrameRateCap();
    c.Save();
    // Saving the cap does not change the running rate, so it is applied here too.
    Time::SetTargetFrameRate(c.FrameRateCap);
    RefreshComforts();
}

void SettingsUi::ToggleLeftHanded() {
    ComfortSettings& c = ComfortSettings::Current();
    c.LeftHanded = !c.LeftHanded;
    c.Save();
    // Runs after the flag has flipped, so the callback can read the new side. It is empty until
    // ConfigureComforts supplies one, and calling an empty std::function throws.
    if (_mirror) _mirror();
    RefreshComforts();
}

void SettingsUi::RestartLevel() {
    GameManager::Instance()->RestartLevel();
}

void SettingsUi::ReplayTutorial() {
    // Without a tutorial manager the hints are still reset and the message still shows.
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->ReplayTutorial();
    // The levels' hints come back with it.
    PlayerData& data = PlayerData::Instance();
    data.Campaign.HintsSeen = 0;
    data.Save();
    Toast::Show(ReplayTutorialText);
}

void SettingsUi::OnCloseButtonClick() {
    GameManager::Instance()->HideSettings();
}
void SettingsUi::ShowPrivacyPolicy() {
    Bootstrapper::ShowPrivacy();
}

void SettingsUi::ToggleSound() {
    PlayerData& data = PlayerData::Instance();
    data.SoundOn = !data.SoundOn;
    data.Save();
    SetSound(data.SoundOn);
}

void SettingsUi::ToggleMusic() {
    PlayerData& data = PlayerData::Instance();
    data.MusicOn = !data.MusicOn;
    data.Save();
    SetMusic(data.MusicOn);
}

void SettingsUi::ToggleVibration() {
    PlayerData& data = PlayerData::Instance();
    data.VibrationOn = !data.VibrationOn;
    data.Save();
    SetVibration(data.VibrationOn, true);
}

void SettingsUi::Refresh(Switch& s, const char* label, bool on) {
    if (UiText* text = s.text.Get()) text->SetText(std::string(label) + (on ? "ON" : "OFF"));
    if (UiImage* background = s.background.Get()) background->SetColor(on ? _enableColor : _disableColor);
}

void SettingsUi::SetSound(bool on) {
    Refresh(_sound, "Sound: ", on);
    SetSoundToManagers(on);
}

void SettingsUi::SetMusic(bool on) {
    Refresh(_music, "Music: ", on);
    SetMusicToManagers(on);
}

void SettingsUi::SetVibration(bool on, bool play) {
    Refresh(_vibration, "Vibration: ", on);
    SetVibrationToManagers(on, play);
}

void SettingsUi::SetMusicToManagers(bool on) {
    SoundManager& sound = SoundManager::Instance();
    // The channel takes a mute flag, the opposite of the switch.
    sound.SetMuted(SoundChannel::Music, !on);
    // Switching on also restores full volume, so a lower level set elsewhere does not outlast it.
    if (on) sound.SetVolume(SoundChannel::Music, 1.0f);
}

void SettingsUi::SetSoundToManagers(bool on) {
    // Interface sounds have a mute of their own beside the Effects channel, so the two must change
    // together.
    UiSystem::SetSoundsMuted(!on);
    SoundManager& sound = SoundManager::Instance();
    sound.SetMuted(SoundChannel::Effects, !on);
    if (on) sound.SetVolume(SoundChannel::Effects, 1.0f);
}

void SettingsUi::SetVibrationToManagers(bool on, bool play) {
    // Set before the pulse, so that the confirmation is asked for with haptics already enabled.
    Haptics::SetEnabled(on);
    if (on && play) Haptics::Pulse(0.35f);  // a short, light confirmation
}

}  // namespace fl
