/*
 * Makes at most one move per call: a tap on a resting-free piece, or else a pan that brings one
 * into view. What it remembers between calls is when a piece may be tried again and how many taps
 * it has had.
 */
#include "game/autoplay/CollectTactic.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/command/NewGameplayManager.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcePack.h"
#include "game/map/RegionMap.h"

namespace fl {

bool CollectTactic::Resting(const Resource* piece, double now) const {
    return std::any_of(resting_.begin(), resting_.end(),
                       [&](const auto& r) { return r.first.Get() == piece && now < r.second; });
}

void CollectTactic::Rest(Resource* piece, double until) {
    resting_.emplace_back(piece, until);
}

bool CollectTactic::Act(AutoPlayer& player) {
    if (!player.InPlay()) return false;
    const double now = player.GameTime();
    // Lapsed rests and pieces that no longer exist go first, so neither list grows with what is
    // done.
    std::erase_if(resting_, [&](const auto& r) { return !r.first || now >= r.second; });
    std::erase_if(taps_, [](const auto& t) { return !t.first || t.first->Collected(); });
    const std::vector<Resource*> pieces = player.PiecesOnGround();
    if (pieces.empty()) return false;
    // Those in view first: a tap each. Then one pan towards the first that is not.
    for (Resource* piece : pieces) {
        if (Resting(piece, now)) continue;
        if (player.TapWorld(piece->transform().Position())) {
            auto it = std::find_if(taps_.begin(), taps_.end(),
                                   [&](const auto& t) { return t.first.Get() == piece; });
            if (it == taps_.end()) it = taps_.insert(taps_.end(), {Ref<Resource>(piece), 0});
            // The first and second tap rest the piece for 0.5 s, the third for 30 s. The count is
            // not reset, so each later tap rests it for 30 s too.
            Rest(piece, now + (++it->second >= kTapsBeforeGivingUp ? kGivenUpFor : 0.5));
            return true;
        }
    }
    for (Resource* piece : pieces) {
        if (Resting(piece, now)) continue;
        if (player.BringIntoView({piece->transform().Position()})) return true;
        // Resting the piece lets the loop try the next one now.
        Rest(piece, now + 3.0);  // out of reach for now
    }
    return false;
}

}  // namespace fl
