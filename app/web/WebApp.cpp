#include "app/web/WebApp.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/WindowApp.h"
#include "app/web/WebProbe.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/StorageSync.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace fl {

namespace {
// The game lives as long as the page: the browser calls the frame callback until the tab goes away.
std::unique_ptr<WindowApp>& Game() {
    static std::unique_ptr<WindowApp> game;
    return game;
}

void OneFrame() {
    WindowApp* game = Game().get();
    if (game && !game->Frame()) {
        // A run with --frames (a measurement) ends: write what is waiting and stop the loop.
        const int status = game->Close();
        emscripten_cancel_main_loop();
        EM_ASM({ Module.frontlineEnded&& Module.frontlineEnded($0); }, status);
    }
}

// As a phone tells an app: the window event and the app event, one after the other (AppLifecycle passes
// each change on once).
void PageVisible(bool visible) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = visible ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_HIDDEN;
    AppLifecycle::Handle(window);
    SDL_Event app{};
    app.type = visible ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
    AppLifecycle::Handle(app);
}

std::string& Answer() {
    static std::string text;
    return text;
}
}  // namespace

int WebApp::Run(const App::Options& options) {
    // The data folder is in memory; FS.syncfs copies it to the page's IndexedDB store.
    StorageSync::SetCopier([] {
        EM_ASM({
            FS.syncfs(
                false, function(err) {
                    var why = err ? String(err.message || err.name || err) : "";
                    Module.ccall("frontline_storage_synced", null, [ "number", "string" ],
                                 [ err ? 0 : 1, why ]);
                });
        });
    });
    // The window takes the canvas's size on the page (SDL follows it from there as the page resizes).
    App::Options sized = options;
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
        width >= 1 && height >= 1) {
        sized.windowWidth = static_cast<int>(width);
        sized.windowHeight = static_cast<int>(height);
    }
    int status = 0;
    Game() = WindowApp::Open(sized, status);
    if (!Game()) return status;
    emscripten_set_main_loop(OneFrame, 0, 0);  // at the browser's frame rate, through requestAnimationFrame
    return 0;
}

}  // namespace fl

extern "C" {

EMSCRIPTEN_KEEPALIVE void frontline_storage_synced(int stored, const char* error) {
    fl::StorageSync::Completed(stored != 0, error ? error : "");
}

// The page was hidden (another tab, the phone's home screen) or shown again. Called from the page's
// visibilitychange handler, because a hidden page gets no frames to read SDL's own event in.
EMSCRIPTEN_KEEPALIVE void frontline_page_hidden(int hidden) {
    fl::PageVisible(hidden == 0);
}

// The safe-area insets in CSS pixels (the page reads env(safe-area-inset-*)).
EMSCRIPTEN_KEEPALIVE void frontline_set_safe_area(float top, float right, float bottom, float left) {
    fl::WindowApp* game = fl::Game().get();
    fl::UiSystem* ui = fl::UiSystem::Instance();
    if (!game || !ui) return;
    const float k = game->GetWindow().PixelsPerPoint();
    ui->SetSafeAreaInsets(glm::vec4(left, bottom, right, top) * k);
}

// The run's report as JSON text (the same fields as --report), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* frontline_report() {
    fl::WindowApp* game = fl::Game().get();
    fl::Answer() = game ? game->GetAutomation().Report().dump() : "null";
    return fl::Answer().c_str();
}

// The game's own time per frame so far, as JSON text (the report's frameTime), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* frontline_frame_times() {
    fl::WindowApp* game = fl::Game().get();
    fl::Answer() = game ? game->FrameTimes().dump() : "null";
    return fl::Answer().c_str();
}

// Where the things a player touches are on the screen, as JSON text (WebProbe), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* frontline_probe() {
    fl::WindowApp* game = fl::Game().get();
    fl::Answer() = game ? fl::WebProbe::Look(game->GetWindow().PixelsPerPoint()).dump() : "null";
    return fl::Answer().c_str();
}
}
