#pragma once
#include <memory>

#include "engine/ui/SpriteAtlas.h"

namespace fl {

// The game's icons, drawn in code into one atlas image: the four resources, health, attack, time, losses
// and a few plain shapes for panels. Bold silhouettes with a dark rim so they read at 40 px over the map.
class IconAtlas {
  public:
    static constexpr const char* kWood = "RI_Wood";
    static constexpr const char* kCoin = "RI_Coin";
    static constexpr const char* kStone = "RI_Stone";
    static constexpr const char* kIron = "RI_Iron";
    static constexpr const char* kHealth = "RI_HP";
    static constexpr const char* kAttack = "RI_Attack";
    static constexpr const char* kTime = "UI_Time";        // a clock face
    static constexpr const char* kLost = "UI_Lost";        // a grey, cracked heart: fighters lost
    static constexpr const char* kWhite = "UI_White";      // a plain square for flat fills
    static constexpr const char* kRounded = "UI_Rounded";  // rounded panel; sliced, 12 px corners
    static constexpr const char* kCircle = "UI_Circle";

    static constexpr int kCell = 64;  // icon size in the atlas, pixels

    // Built once, on first use.
    static std::shared_ptr<const SpriteAtlas> Default();
    static std::shared_ptr<SpriteAtlas> Build();
};

}  // namespace fl
