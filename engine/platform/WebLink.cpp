/*
 * Checks an address and passes it to a replaceable launcher, which by default asks SDL to open it.
 * Open runs IsWebAddress first, so a launcher set through SetLauncher receives only text that
 * passed. The launcher is one process-wide value with no locking around it.
 */
#include "engine/platform/WebLink.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace fl {

namespace {
bool SdlOpen(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("Cannot open " + address + ": " + SDL_GetError());
    return false;
}

WebLink::Launcher& CurrentLauncher() {
    static WebLink::Launcher launcher = SdlOpen;
    return launcher;
}

// The size test must come first: std::equal reads as many characters of text as prefix has. The
// casts matter because tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

bool WebLink::IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // A host must follow, and no blank or control character may hide a second argument or scheme.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

WebLink::Result WebLink::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Refusing to open '" + std::string(address) +
                     "': only http and https addresses are opened");
        return Result::Refused;
    }
    Launcher& launcher = CurrentLauncher();
    return launcher && launcher(std::string(address)) ? Result::Opened : Result::Failed;
}

WebLink::Launcher WebLink::SetLauncher(Launcher launcher) {
    Launcher previous = std::move(CurrentLauncher());
    // An empty launcher restores SdlOpen instead of leaving nothing to call.
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(SdlOpen);
    return previous;
}

}  // namespace fl
