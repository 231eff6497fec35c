#pragma once
#include <string>
#include <vector>

namespace fl {

// `frontline buttons`: builds the game as a run starts it (with the developer panel, on a scratch data
// folder so that the player's save is never touched), lets the first level load, and lists every button
// of the loaded screens by the name a replay script taps, with the panel it sits on. The list is read
// from the game itself, so it stays true as buttons are added.
class ButtonsCommand {
  public:
    static int Run(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace fl
