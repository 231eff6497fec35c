#pragma once
#include <functional>
#include <string_view>

namespace fl {

// A short system toast. Android shows it; everywhere else it is the log line "ToastMessage: <text>",
// and the game's own presenter (when one is set) puts it on the screen so that the player sees it.
class Toast {
  public:
    using Presenter = std::function<void(std::string_view)>;
    static void Show(std::string_view message);
    // Returns the previous presenter; an empty one removes it.
    static Presenter SetPresenter(Presenter presenter);
};

}  // namespace fl
