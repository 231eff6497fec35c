/*
 * Reads, checks and writes the player's comforts as a small JSON object, and keeps one shared copy
 * of them. Current() fills that copy from the file on first use and returns a reference to it;
 * changes made there last beyond the run only once Save() is called. Load() fetches the text and
 * Parse() judges each key by itself, so a bad value costs only its own setting. Reload() destroys
 * the copy, so a reference taken earlier must not be used after it.
 */
#include "game/core/save/ComfortSettings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/StorageSync.h"
#include "game/base/ContentReport.h"
#include "game/base/JsonReader.h"
#include "game/core/save/AtomicFile.h"

namespace fl {

namespace {
std::unique_ptr<ComfortSettings>& Loaded() {
    static std::unique_ptr<ComfortSettings> loaded;
    return loaded;
}
}  // namespace

std::filesystem::path ComfortSettings::Path() {
    return DataFolder::Path() / "comforts.json";
}

ComfortSettings& ComfortSettings::Current() {
    if (!Loaded()) Loaded() = std::make_unique<ComfortSettings>(Load(Path()));
    return *Loaded();
}

void ComfortSettings::Reload() {
    Loaded().reset();
}

ComfortSettings ComfortSettings::Load(const std::filesystem::path& file) {
    std::string text;
    const RegularFile::Result read = RegularFile::Read(file, text, kMaxFileBytes);
    // No file is an ordinary case and gives the defaults without a log line; other read failures
    // are logged.
    if (read.failure == RegularFile::Failure::Missing) return {};
    if (!read.Ok()) {
        Log::Error(read.Error() + "; the default comforts are used");
        return {};
    }
    return Parse(text, file.string());
}

ComfortSettings ComfortSettings::Parse(const std::string& text, const std::string& file) {
    ComfortSettings s;
    ContentReport report;  // the reader's own limits: nesting depth, numbers, duplicate keys
    const std::optional<nlohmann::ordered_json> parsed = JsonReader::ParseText(text, file, report);
    report.Log();
    if (!parsed || !parsed->is_object()) {
        Log::Error(file + ": not a JSON object; the default comforts are used");
        return s;
    }
    const nlohmann::ordered_json& j = *parsed;
    // An absent key keeps its default silently. The type is tested before the value, so both "30"
    // in quotes and 45 are logged and leave the cap at 60, while the keys below are still read.
    if (auto it = j.find("frameRateCap"); it != j.end()) {
        if (it->is_number_integer() && (*it == 30 || *it == 60)) {
            s.FrameRateCap = it->get<int>();
        } else {
            Log::Error(file + ": /frameRateCap: expected 30 or 60; 60 is used");
        }
    }
    if (auto it = j.find("leftHanded"); it != j.end()) {
        if (it->is_boolean()) {
            s.LeftHanded = it->get<bool>();
        } else {
            Log::Error(file + ": /leftHanded: expected true or false; false is used");
        }
    }
    if (auto it = j.find("gameSpeed"); it != j.end()) {
        if (it->is_number_integer() && (*it == 1 || *it == 2)) {
            s.GameSpeed = it->get<int>();
        } else {
            Log::Error(file + ": /gameSpeed: expected 1 or 2; 1 is used");
        }
    }
    return s;
}

std::string ComfortSettings::Text() const {
    // The key names must match those Parse looks up. nlohmann::json sorts its keys, so gameSpeed
    // is written before leftHanded whatever the order here.
    return nlohmann::json{
               {"frameRateCap", FrameRateCap}, {"leftHanded", LeftHanded}, {"gameSpeed", GameSpeed}}
               .dump(2) +
           "\n";
}

bool ComfortSettings::Save() const {
    const std::filesystem::path file = Path();
    const std::string text = Text();
    std::string error;
    // The span only views `text`, which therefore has to outlive the call. When the write fails
    // the fields keep their new values, so memory and file differ until a later save succeeds.
    if (!AtomicFile::Write(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           error)) {
        Log::Error("comforts: " + file.string() + " was not written (" + error + "); the file there is kept");
        return false;
    }
    StorageSync::Request();  // the browser keeps the data folder in memory until it is copied back
    return true;
}

}  // namespace fl
