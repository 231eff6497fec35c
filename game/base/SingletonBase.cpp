#include "game/base/SingletonBase.h"

namespace fl {

namespace {
bool g_quitting = false;
}

bool SingletonBase::Quitting() {
    return g_quitting;
}
void SingletonBase::SetQuitting(bool quitting) {
    g_quitting = quitting;
}

}  // namespace fl
