#include "game/core/save/ComfortSettings.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StorageSync.h"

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
    ComfortSettings s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return s;
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::Error(file.string() + ": not a JSON object; the default comforts are used");
        return s;
    }
    if (auto it = j.find("frameRateCap"); it != j.end()) {
        if (it->is_number_integer() && (*it == 30 || *it == 60)) {
            s.FrameRateCap = it->get<int>();
        } else {
            Log::Error(file.string() + ": /frameRateCap: expected 30 or 60; 60 is used");
        }
    }
    if (auto it = j.find("leftHanded"); it != j.end()) {
        if (it->is_boolean()) {
            s.LeftHanded = it->get<bool>();
        } else {
            Log::Error(file.string() + ": /leftHanded: expected true or false; false is used");
        }
    }
    if (auto it = j.find("gameSpeed"); it != j.end()) {
        if (it->is_number_integer() && (*it == 1 || *it == 2)) {
            s.GameSpeed = it->get<int>();
        } else {
            Log::Error(file.string() + ": /gameSpeed: expected 1 or 2; 1 is used");
        }
    }
    return s;
}

bool ComfortSettings::Save() const {
    const std::filesystem::path file = Path();
    const std::filesystem::path temporary = file.string() + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"frameRateCap", FrameRateCap},
                              {"leftHanded", LeftHanded},
                              {"gameSpeed", GameSpeed}}
                   .dump(2)
            << "\n";
        out.flush();
        if (!out) {
            Log::Error("comforts: cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("comforts: cannot replace " + file.string() + ": " + ec.message());
        return false;
    }
    StorageSync::Request();  // the browser keeps the data folder in memory until it is copied back
    return true;
}

}  // namespace fl
