#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace fl {

// Named sprites, the set rich text looks its <sprite name="…"> tags up in.
class SpriteAtlas {
  public:
    void Add(std::string name, Sprite sprite) { sprites_[std::move(name)] = std::move(sprite); }
    const Sprite* Find(std::string_view name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : &it->second;
    }
    size_t Count() const { return sprites_.size(); }

  private:
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace fl
