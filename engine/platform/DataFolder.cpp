/*
 * Decides where the game writes its data and where it reads its content. Path takes the override
 * first, then the cached folder, and asks SDL only when neither is set. ContentPath works
 * separately and caches nothing, so it looks at the environment on each call.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace fl {

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> path;
    return path;
}
std::optional<std::filesystem::path>& Cached() {
    static std::optional<std::filesystem::path> path;
    return path;
}
}  // namespace

std::filesystem::path DataFolder::Path() {
    if (Override()) return *Override();
    if (Cached()) return *Cached();
    std::filesystem::path folder;
    // SDL creates this folder itself and returns a string that the caller must free.
    if (char* pref = SDL_GetPrefPath("Frontline", "Frontline")) {
        folder = pref;
        SDL_free(pref);
    } else {
        // No per-user folder (an unusual home setup): keep progress beside the working directory.
        folder = std::filesystem::current_path() / "frontline-data";
        Log::Warning(std::string("No per-user data folder (") + SDL_GetError() + "); using " +
                     folder.string());
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    // An override never lands in the cache, so clearing it brings back the default folder.
    Cached() = folder;
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Cannot create the data folder " + folder.string() + ": " + ec.message());
    // Set even if creation failed; the error is only logged.
    Override() = folder;
}

void DataFolder::ClearOverride() {
    Override().reset();
}

std::filesystem::path DataFolder::ContentPath() {
    // An empty variable counts as unset. A set one is used without checking that the folder
    // exists, unlike the compiled-in path.
    if (const char* env = std::getenv("FRONTLINE_CONTENT_DIR"); env && *env) return env;
#ifdef FRONTLINE_CONTENT_DIR
    if (std::filesystem::exists(FRONTLINE_CONTENT_DIR)) return FRONTLINE_CONTENT_DIR;
#endif
    return std::filesystem::current_path() / "content";
}

}  // namespace fl
