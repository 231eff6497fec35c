// The other JSON files of the content folder: the levels list, the players list, the game settings,
// the templates and the resource kinds. Each input goes through every one of their readers.
#include "FuzzFile.h"
#include "game/base/ContentReport.h"
#include "game/content/Templates.h"
#include "game/core/flow/GameSettings.h"
#include "game/core/flow/LevelsList.h"
#include "game/core/flow/PlayersInfo.h"
#include "game/environments/ResourcesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fl::fuzz::WriteInput("content.json", data, size);
    fl::ContentReport report;
    fl::LevelsList::Load(file, report);
    fl::PlayersInfo::Load(file, report);
    fl::GameSettings::Load(file, report);
    fl::Templates::Read(file, report);
    fl::ResourcesManager::ReadKinds(file, report);
    return 0;
}
