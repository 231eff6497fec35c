/*
 * Switches the flag that makes Singleton's Instance() return null while set.
 */
#include "game/base/SingletonBase.h"

namespace fl {

void SingletonBase::SetQuitting(bool quitting) {
    s_quitting = quitting;
}

}  // namespace fl
