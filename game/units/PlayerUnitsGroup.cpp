/*
 * Works out who is left in a squad and where its middle lies. A member that is gone can stay in
 * the list as an empty reference, which the methods pass over.
 */
#include "game/units/PlayerUnitsGroup.h"

#include <algorithm>

namespace fl {

bool PlayerUnitsGroup::HasLiveMember(const IFightingUnit* unit) const {
    if (!unit) return false;
    return std::any_of(UnitsInGroup.begin(), UnitsInGroup.end(),
                       [unit](const Ref<IFightingUnit>& u) { return u.Get() == unit; });
}

bool PlayerUnitsGroup::Empty() const {
    return std::none_of(UnitsInGroup.begin(), UnitsInGroup.end(),
                        [](const Ref<IFightingUnit>& u) { return static_cast<bool>(u); });
}

glm::vec3 PlayerUnitsGroup::GetUnitsCenterPosition(const glm::vec3& fallback) const {
    auto mean = [&](bool readyOnly) -> std::pair<glm::vec3, int> {
        glm::vec3 sum(0.0f);
        int n = 0;
        for (const auto& u : UnitsInGroup) {
            IFightingUnit* unit = u.Get();
            if (!unit || (readyOnly && unit->Status() != UnitStatus::ReadyForMove)) continue;
            if (GameObject* go = unit->GetGameObject().Get()) {
                sum += go->transform().Position();
                ++n;
            }
        }
        return {n ? sum / static_cast<float>(n) : fallback, n};
    };
    // Ready units at x = 0 and 2 with a third walking at x = 10 give 1, not 4; the second pass
    // over all live members runs only when none is ready.
    if (auto [ready, n] = mean(true); n > 0) return ready;
    return mean(false).first;
}

}  // namespace fl
