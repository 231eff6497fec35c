#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace fl {

// Opens a web page in the system browser. Only http(s) addresses are opened: an address comes from
// settings, and anything else (file:, javascript:, app schemes, stray spaces) is refused with a log
// line rather than handed to the system.
class WebLink {
  public:
    enum class Result { Opened, Refused, Failed };

    static bool IsWebAddress(std::string_view address);
    static Result Open(std::string_view address);

    // What actually opens an accepted address (SDL_OpenURL unless replaced); returns success.
    using Launcher = std::function<bool(const std::string&)>;
    static Launcher SetLauncher(Launcher launcher);  // returns the previous one
};

}  // namespace fl
