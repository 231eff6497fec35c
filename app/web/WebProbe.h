#pragma once
#include <nlohmann/json.hpp>

namespace fl {

// Where the things a player touches are on the screen now, in the page's CSS pixels (origin top left),
// for the browser test and for debugging a page from its console:
//   {screen: [w, h], flightDone, packs: [[x, y]...], pieces: [[x, y]...],
//    spots: [{name, x, y, ready}], enemies: [[x, y]...], buttons: {name: [x, y]}, savesStored, saveFailed,
//    gameTime, camera: [x, y, z]}
// packs are the level's resource packs not yet gathered, pieces the drops lying on the ground, spots the
// player's unit spots with their units ready to go, enemies one point on each live group of the current
// stage, buttons those on screen by the name a replay script taps; savesStored counts the saves the
// browser has stored this run, saveFailed whether the last one failed, gameTime the game's clock in seconds,
// camera where the camera stands in the world. A point behind the camera is left out.
class WebProbe {
  public:
    static nlohmann::json Look(float pixelsPerPoint);
};

}  // namespace fl
