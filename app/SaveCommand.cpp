/*
 * Turns the words of the save command into one of two jobs: printing a save file as JSON or
 * writing a fresh one. Run goes through all the arguments before it starts a job, so a folder
 * override is in force before Dump or WriteNew gets a path, wherever it stands on the line. Both
 * jobs return 0 when done and 1 on failure; Run itself returns 2 for wrong arguments.
 */
#include "app/SaveCommand.h"

#include <iostream>
#include <optional>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/platform/RegularFile.h"
#include "game/core/save/BinaryReader.h"
#include "game/core/save/PlayerData.h"
#include "game/core/save/PlayerDataJson.h"
#include "game/core/save/SaveFolderLock.h"

namespace fl {

namespace {
// 16 x 1,048,576 = 16,777,216 bytes, the limit handed to the read in Dump.
constexpr uintmax_t kMaxDumpBytes = 16u << 20;

// Only the JSON goes to standard output and failures go to standard error, so the output can be
// piped.
int Dump(const std::filesystem::path& file) {
    std::string text;
    const RegularFile::Result read = RegularFile::Read(file, text, kMaxDumpBytes);
    if (read.failure == RegularFile::Failure::Missing) {
        std::cerr << "frontline: no save file at " << file.string() << "\n";
        return 1;
    }
    if (!read.Ok()) {
        std::cerr << "frontline: save file " << read.Error() << "\n";
        return 1;
    }
    // Conversion to uint8_t is modulo 256: a byte held as -16 in a signed char comes out as 240.
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    std::string error;
    const std::optional<PlayerData> data = PlayerData::ProcessPlayerData(bytes, &error);
    if (!data) {
        std::cerr << "frontline: save file " << file.string() << " (" << bytes.size()
                  << " bytes) is unreadable: " << error << "\n";
        return 1;
    }
    // A second reader starts again at the first byte to fetch the version, which is printed along
    // with the parsed data.
    BinaryReader version(bytes);
    std::cout << PlayerDataJson::ToText(*data, version.ReadInt32()) << "\n";
    return 0;
}

int WriteNew() {
    // Not under a running game's feet: it would write its own progress over the new save.
    std::string error;
    // Kept in a local so that the lock lasts until the function returns, past the write below.
    const auto lock = SaveFolderLock::Acquire(DataFolder::Path(), error);
    if (!lock) {
        std::cerr << "frontline: " << error << "\n";
        return 1;
    }
    PlayerData fresh = PlayerData::GetNewSave();
    // Set before SaveInternal, so that the write and both messages use the same path.
    fresh.SaveFile = PlayerData::DefaultSaveFile();
    if (!fresh.SaveInternal()) {
        std::cerr << "frontline: could not write a new save to " << fresh.SaveFile.string() << "\n";
        return 1;
    }
    std::cout << "frontline: wrote a new save to " << fresh.SaveFile.string() << "\n";
    return 0;
}
}  // namespace

std::string SaveCommand::Usage() {
    return "Usage: frontline save dump [FILE] [--data-dir D]   print a save file as JSON (default: the "
           "player's)\n"
           "       frontline save new [--data-dir D]           replace the player's save with a fresh one\n";
}

int SaveCommand::Run(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) {
                std::cerr << "frontline: --data-dir needs a folder\n";
                return 2;
            }
            DataFolder::SetOverride(args[++i]);
        } else if (args[i] == "--help" || args[i] == "-h") {
            std::cout << Usage();
            return 0;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            std::cerr << "frontline: 'save' does not take " << args[i] << "\n" << Usage();
            return 2;
        } else {
            // A lone "-" has size 1 and so counts as a plain word.
            words.push_back(args[i]);
        }
    }
    // "dump" alone takes the default file and "dump a" takes a; "dump a b" has three words and
    // falls through to the usage text.
    if (!words.empty() && words[0] == "dump" && words.size() <= 2)
        return Dump(words.size() == 2 ? std::filesystem::path(words[1]) : PlayerData::DefaultSaveFile());
    if (words.size() == 1 && words[0] == "new") return WriteNew();
    std::cerr << Usage();
    return 2;
}

}  // namespace fl
