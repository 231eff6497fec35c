#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace fl {

// The game's SDL window with an OpenGL ES 3.0 context, current on the calling thread.
// Open() fails softly: with no display (or no GL ES) it answers null and fills `error`.
class Window {
  public:
    struct Settings {
        std::string title = "Frontline";
        glm::ivec2 size{540, 960};  // points; portrait
        bool resizable = true;
        bool hidden = false;  // benchmarks draw without showing anything
    };

    static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 DrawableSize() const;  // pixels, what the renderer draws into
    glm::ivec2 Size() const;          // points, what SDL reports mouse positions in
    float PixelsPerPoint() const;
    void Swap();
    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace fl
