#pragma once
#include <string>
#include <vector>

namespace fl {

// `frontline icon --size N [--maskable] --out FILE.png`: draws the game's icon (a blue shield with a sword
// on the campaign's dark blue) for the browser's home-screen entry. A maskable icon fills the whole square
// and keeps the picture inside the middle 80 %, which a phone's mask never cuts.
class IconCommand {
  public:
    static int Run(const std::vector<std::string>& args);
    static std::string Usage();
    // The icon's PNG bytes; empty for a size outside 16..2048.
    static std::vector<unsigned char> Draw(int size, bool maskable);
};

}  // namespace fl
