#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace fl {

// The player's comforts that the save's fixed layout has no room for, kept in comforts.json beside
// the save: the frame-rate cap (30 or 60, for battery) and the left-handed HUD. A missing file gives
// the defaults; the game's pace (1× or 2×) is kept here too. A file that cannot be read is logged and the
// defaults are used, and the next change writes a good one over it. It is written the way the save is
// (AtomicFile): whole or not at all.
class ComfortSettings {
  public:
    int FrameRateCap = 60;
    bool LeftHanded = false;
    int GameSpeed = 1;  // 1 or 2: how fast a level in play runs

    static constexpr uintmax_t kMaxFileBytes = 64u << 10;  // the file is a few dozen bytes

    static std::filesystem::path Path();
    // Read on first use from the data folder of the moment.
    static ComfortSettings& Current();
    // Forget what was read, so the next Current() reads the file again (a new data folder, tests).
    static void Reload();
    static ComfortSettings Load(const std::filesystem::path& file);
    // The file's text as read (problems logged naming `file`), and as written.
    static ComfortSettings Parse(const std::string& text, const std::string& file);
    std::string Text() const;
    // Replaces the file whole; false (logged) when it cannot be written.
    bool Save() const;

    // 30 → 60 → 30.
    void ToggleFrameRateCap() { FrameRateCap = FrameRateCap == 30 ? 60 : 30; }
    // 1 → 2 → 1.
    void ToggleGameSpeed() { GameSpeed = GameSpeed == 2 ? 1 : 2; }
};

}  // namespace fl
