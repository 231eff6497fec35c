#pragma once
#include <string>

namespace fl {

// A short system toast: shown by Android, written to the log as "ToastMessage: …" everywhere else.
class ToastUtility {
  public:
    static void ShowToastMessage(const std::string& message);
};

}  // namespace fl
