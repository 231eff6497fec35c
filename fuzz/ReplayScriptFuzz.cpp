// A replay script: any text parses into steps and report lines, never a crash; and the steps written
// back read as the same steps, so a recording replays to the same run.
#include <cstdlib>
#include <string_view>

#include "game/base/ContentReport.h"
#include "game/replay/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fl::ContentReport report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fl::ReplayScript script = fl::ReplayScript::Parse(text, "script.txt", report);
    std::string written;
    for (const fl::ReplayScript::Step& step : script.Steps())
        written += fl::ReplayScript::Line(step);
    fl::ContentReport again;
    const fl::ReplayScript reread = fl::ReplayScript::Parse(written, "written.txt", again);
    if (!again.Ok() || reread.Steps().size() != script.Steps().size()) std::abort();
    for (size_t i = 0; i < script.Steps().size(); ++i)
        if (!script.Steps()[i].SameAs(reread.Steps()[i])) std::abort();
    return 0;
}
