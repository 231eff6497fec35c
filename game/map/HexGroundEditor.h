#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/LevelData.h"
#include "game/map/TileStatus.h"

namespace fl {

class HexTile;
class MapEditor;
class UiText;

// The hex editing mode's hand on a level's ground: the tile a finger lifts from takes the chosen owner
// (HexTile::OnPointerUpOnTile), and so does every tile a slide passes over; at the lift the level file is
// written back with the new owners and the status line says which tile changed and where it went.
class HexGroundEditor : public Component {
  public:
    void Configure(MapEditor* editor, std::filesystem::path file, HexGroundData ground, UiText* status);
    // The owner the finger paints with: a player id of the list, 0 for no one.
    void SetOwner(int owner, std::string ownerName);
    int Owner() const;
    const std::string& StatusText() const { return _statusText; }
    int Writes() const { return _writes; }
    // The ground's owners as the tiles show them now, in the level file's order.
    HexGroundData Ground() const;

  protected:
    void Update() override;

  private:
    HexTile* TileUnder(glm::vec2 screen) const;
    void Paint(HexTile* tile);
    void Lift(HexTile* tile);
    void Say(const std::string& text);

    Ref<MapEditor> _editor;
    std::filesystem::path _file;
    HexGroundData _ground;
    Ref<UiText> _status;
    std::string _statusText;
    std::string _ownerName = "no one";
    Ref<HexTile> _strokeStart;
    bool _changed = false;  // this stroke has painted a tile another owner
    TileStatus _last;
    int _writes = 0;
};

}  // namespace fl
