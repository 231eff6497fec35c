#include "engine/platform/Toast.h"

#include <string>

#include "engine/core/Log.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace fl {

namespace {
Toast::Presenter& CurrentPresenter() {
    static Toast::Presenter presenter;
    return presenter;
}
}  // namespace

void Toast::Show(std::string_view message) {
#ifdef __ANDROID__
    // SDL posts the toast to the activity's UI thread itself; 0 is the short duration.
    SDL_AndroidShowToast(std::string(message).c_str(), 0, -1, 0, 0);
#else
    Log::Message("ToastMessage: " + std::string(message));
    if (const Presenter& presenter = CurrentPresenter()) presenter(message);
#endif
}

Toast::Presenter Toast::SetPresenter(Presenter presenter) {
    Presenter previous = std::move(CurrentPresenter());
    CurrentPresenter() = std::move(presenter);
    return previous;
}

}  // namespace fl
