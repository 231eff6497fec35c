/*
 * Starts the whole game without a window, runs it briefly and prints the buttons found in its
 * scene. Run checks the arguments, points the data folder at a temporary one, then builds the
 * scene inside a block that ends the engine before the folder is deleted. The names and panel
 * paths gathered there outlive the engine, because they are copied into a map of strings.
 */
#include "app/ButtonsCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <system_error>

#include "app/DeviceServices.h"
#include "engine/core/Core.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "game/content/MainSceneBuilder.h"

namespace fl {

namespace {
// "HUD/SafeArea/CheatsUi": the objects above the button, from the root down.
std::string PanelPath(const GameObject& button) {
    // Starts at the button's parent, so its own name is left out; a button without a parent gives
    // an empty path.
    std::string path;
    for (const Transform* t = button.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + (path.empty() ? "" : "/" + path);
    return path;
}
}  // namespace

std::string ButtonsCommand::Usage() {
    return "Usage: frontline buttons   list the buttons a replay script can tap (tap NAME)\n";
}

int ButtonsCommand::Run(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::printf("%s", Usage().c_str());
            return 0;
        }
        if (args[i] == "--data-dir") {
            ++i;  // a scratch folder is used either way
            continue;
        }
        std::fprintf(stderr, "frontline: 'buttons' does not take %s\n%s", args[i].c_str(), Usage().c_str());
        return 2;
    }
    std::error_code ec;
    // Two lists made at once must not share (and wipe) one folder.
    const auto scratch = std::filesystem::temp_directory_path(ec) /
                         ("frontline-buttons-" + std::to_string(std::random_device{}()));
    DataFolder::SetOverride(scratch);

    std::map<std::string, std::string> buttons;  // name → panel, sorted by name
    {
        // The engine exists only within these braces, so it is gone before the override is cleared
        // and the scratch folder removed.
        Engine engine(1);
        DeviceServices::Start(DeviceServices::Mode::NoDevices);
        MainSceneBuilder::Build({true});
        engine.RunFrames(30, 1.0f / 60.0f);  // the first level is loaded and set up
        // Passing true asks for inactive buttons too. Where two buttons share a name, emplace
        // keeps the panel of the first one met.
        for (Button* button : FindObjectsOfType<Button>(true))
            buttons.emplace(button->gameObject()->Name(), PanelPath(*button->gameObject()));
        DeviceServices::Stop();
    }
    DataFolder::ClearOverride();
    std::filesystem::remove_all(scratch, ec);

    // The longest name sets the width of the first column.
    size_t width = 0;
    for (const auto& [name, panel] : buttons)
        width = std::max(width, name.size());
    std::printf("Buttons a replay script can tap (tap NAME), and the panel each sits on:\n");
    for (const auto& [name, panel] : buttons)
        std::printf("  %-*s  %s\n", static_cast<int>(width), name.c_str(), panel.c_str());
    std::printf(
        "Those on CheatsUi are there with --cheats (and in developer builds). A button is tapped\n"
        "only while it is on the screen.\n");
    return 0;
}

}  // namespace fl
