#pragma once
#include <string_view>

namespace fl {

// A short system toast. Android shows it; everywhere else it is the log line "ToastMessage: <text>".
class Toast {
  public:
    static void Show(std::string_view message);
};

}  // namespace fl
