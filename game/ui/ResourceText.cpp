/*
 * Joins an inline sprite tag, named by looking up the resource's icon, with the amount.
 */
#include "game/ui/ResourceText.h"

#include "game/environments/ResourcesManager.h"

namespace fl {

std::string ResourceText::IconAndAmount(int resourceId, int amount) {
    return "<sprite name=\"" + ResourcesManager::Instance()->GetResourceIconNameById(resourceId) + "\"> " +
           std::to_string(amount);
}

}  // namespace fl
