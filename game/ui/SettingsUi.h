#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/UIViewWrapper.h"

namespace fl {

// The settings view: sound, music and vibration switches (stored in the save), the frame-rate cap and
// the left-handed HUD (stored beside it), restarting the level, and the privacy page. Raises and listens
// to no events.
class SettingsUi : public UIViewWrapper {
  public:
    struct Switch {
        Ref<UiText> text;
        Ref<UiImage> background;
    };
    void Configure(Switch sound, Switch music, Switch vibration, glm::vec4 enableColor,
                   glm::vec4 disableColor) {
        _sound = std::move(sound);
        _music = std::move(music);
        _vibration = std::move(vibration);
        _enableColor = enableColor;
        _disableColor = disableColor;
    }
    // The comfort rows; `mirror` flips the HUD's controls to the other hand.
    void ConfigureComforts(Switch frameRate, Switch leftHanded, std::function<void()> mirror) {
        _frameRate = std::move(frameRate);
        _leftHanded = std::move(leftHanded);
        _mirror = std::move(mirror);
    }

    void ShowView(bool force = false) override;
    void OnCloseButtonClick();
    void ShowPrivacyPolicy();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void SetSound(bool on);
    void SetMusic(bool on);
    void SetVibration(bool on, bool play);
    // 60 ↔ 30 frames a second, at once and from the next start.
    void ToggleFrameRate();
    void ToggleLeftHanded();
    // The current level from its first stage again; what was built and earned stays.
    void RestartLevel();
    // The tutorial from its first step again, from the next level start on.
    void ReplayTutorial();
    static constexpr const char* ReplayTutorialText = "The tutorial starts again with the next level";

    // Apply a switch to the audio, UI and haptics services; also used at start-up and on focus.
    static void SetSoundToManagers(bool on);
    static void SetMusicToManagers(bool on);
    static void SetVibrationToManagers(bool on, bool play);

  private:
    void Refresh(Switch& s, const char* label, bool on);

    void RefreshComforts();

    Switch _sound, _music, _vibration, _frameRate, _leftHanded;
    std::function<void()> _mirror;
    glm::vec4 _enableColor{0.24f, 0.48f, 0.88f, 1.0f};
    glm::vec4 _disableColor{0.35f, 0.35f, 0.38f, 1.0f};
};

}  // namespace fl
