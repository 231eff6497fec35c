// A replay script: any text parses into steps and report lines, never a crash.
#include <string_view>

#include "game/base/ContentReport.h"
#include "game/replay/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fl::ContentReport report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fl::ReplayScript::Parse(text, "script.txt", report);
    return 0;
}
