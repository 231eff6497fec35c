// A level file, read as the game and check-content read it.
#include "FuzzFile.h"
#include "game/base/ContentReport.h"
#include "game/content/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fl::fuzz::WriteInput("level.json", data, size);
    fl::ContentReport report;
    fl::LevelFile::Load(file, report, {"wood", "coin", "stone", "iron"});
    return 0;
}
