#pragma once

namespace fl {

class AutoPlayer;

// One thing the autoplayer knows how to do (collect, build, send squads…). Each decision the player asks
// its tactics in turn; the first that starts a gesture through the player's hand has acted. A tactic may
// read the scene as much as it likes, but acts only through the hand: taps and drags on the screen.
class AutoPlayTactic {
  public:
    virtual ~AutoPlayTactic() = default;
    // True when a gesture was started (the hand is then busy until it ends).
    virtual bool Act(AutoPlayer& player) = 0;
};

}  // namespace fl
