// comforts.json: any bytes in the file give comforts the game offers, never a crash; what is read
// writes back to a text that reads the same.
#include <cstdlib>

#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "game/core/save/ComfortSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        fl::Log::SetSink([](fl::Log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const auto file = fl::fuzz::WriteInput("comforts.json", data, size);
    const fl::ComfortSettings read = fl::ComfortSettings::Load(file);
    if (read.FrameRateCap != 30 && read.FrameRateCap != 60) std::abort();
    const fl::ComfortSettings again = fl::ComfortSettings::Parse(read.Text(), "comforts.json");
    if (again.FrameRateCap != read.FrameRateCap || again.LeftHanded != read.LeftHanded) std::abort();
    return 0;
}
