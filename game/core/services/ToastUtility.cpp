/*
 * Passes the message on unchanged to the platform layer's toast.
 */
#include "game/core/services/ToastUtility.h"

#include "engine/platform/Toast.h"

namespace fl {

void ToastUtility::ShowToastMessage(const std::string& message) {
    Toast::Show(message);
}

}  // namespace fl
