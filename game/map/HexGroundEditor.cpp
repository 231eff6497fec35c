/*
 * Turns finger strokes into painted tiles and saves them to the level file. Each update with a
 * touch in progress finds the tile under the finger and takes the stroke one step on: the start is
 * remembered, moves paint, and a lift or a cancel saves. A flag carries from painting to saving,
 * so a stroke that changed nothing writes nothing. The chosen owner is kept in the map editor
 * rather than here, and the owners to save are read back from the tiles, so Configure has to come
 * before any painting.
 */
#include "game/map/HexGroundEditor.h"

#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/content/HexGroundFile.h"
#include "game/map/HexMapEditorTile.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"

namespace fl {

void HexGroundEditor::Configure(MapEditor* editor, std::filesystem::path file, HexGroundData ground,
                                UiText* status) {
    _editor = editor;
    _file = std::move(file);
    // Kept for its layout: Ground() copies it and replaces the owners with those of the tiles.
    _ground = std::move(ground);
    _status = status;
    if (editor) editor->SetEditMap(true);
    Say("Pick an owner, then tap or slide over tiles: " + _file.filename().string() +
        " is written as you go");
}

void HexGroundEditor::SetOwner(int owner, std::string ownerName) {
    if (MapEditor* editor = _editor.Get()) editor->SetCurrentPlayerId(owner);
    _ownerName = std::move(ownerName);
    Say("Painting: " + _ownerName);
}

int HexGroundEditor::Owner() const {
    const MapEditor* editor = _editor.Get();
    return editor ? editor->CurrentPlayerId() : 0;
}

void HexGroundEditor::Say(const std::string& text) {
    _statusText = text;
    if (UiText* status = _status.Get()) status->SetText(text);
}

// Solves for the ray's distance t to height 0: from a height of 10 with a downward slope of -0.5,
// t is -10 / -0.5 = 20.
HexTile* HexGroundEditor::TileUnder(glm::vec2 screen) const {
    const Camera* camera = Camera::Main();
    MapEditor* editor = _editor.Get();
    if (!camera || !editor) return nullptr;
    // The tiles lie flat on the ground: where the finger's ray meets it.
    const Ray ray = camera->ScreenPointToRay(screen);
    // A ray almost level with the ground would divide by nearly zero.
    if (std::abs(ray.direction.y) < 1e-5f) return nullptr;
    const float t = -ray.origin.y / ray.direction.y;
    // The ground lies behind the camera along this ray.
    if (t < 0.0f) return nullptr;
    return editor->GetTileAt(ray.origin + ray.direction * t);
}

void HexGroundEditor::Paint(HexTile* tile) {
    MapEditor* editor = _editor.Get();
    // A tile that already has the owner does not mark the stroke as changed, so sliding back and
    // forth over it causes no write.
    if (!tile || !editor || tile->PlayerId() == editor->CurrentPlayerId()) return;
    editor->PaintTile(tile->HexCoords());
    _changed = true;
    if (const auto* cell = tile->GetComponent<HexMapEditorTile>()) _last = cell->Status();
}

void HexGroundEditor::Lift(HexTile* tile) {
    MapEditor* editor = _editor.Get();
    // This paints for a tap, which has had no move; after a slide the tile usually has the owner
    // already and the test fails.
    if (tile && editor && tile->PlayerId() != editor->CurrentPlayerId() && tile->OnPointerUpOnTile()) {
        _changed = true;
        if (const auto* cell = tile->GetComponent<HexMapEditorTile>()) _last = cell->Status();
    }
    if (!_changed) return;
    // Cleared before the write, so a failed one is not tried again until a later stroke paints
    // something. That write takes in the whole ground, the earlier tiles included.
    _changed = false;
    std::string error;
    const std::string tileText =
        "column " + std::to_string(_last.column) + ", row " + std::to_string(_last.row) + ": " + _ownerName;
    if (HexGroundFile::WriteOwners(_file, Ground(), error)) {
        ++_writes;
        Say(tileText + "; written to " + _file.filename().string());
    } else {
        Say(tileText + "; not written: " + error);
    }
}

HexGroundData HexGroundEditor::Ground() const {
    HexGroundData ground = _ground;
    // Cells that no displayed tile covers stay 0, no one's.
    ground.owners.assign(static_cast<size_t>(ground.columns) * static_cast<size_t>(ground.rows), 0);
    if (const MapEditor* editor = _editor.Get())
        for (const auto& cell : editor->DisplayedCells()) {
            const HexTile* tile = cell.Get();
            if (!tile) continue;
            const HexCoordinates offset =
                HexCoordinates::ToOffsetCoordinates(tile->HexCoords().X(), tile->HexCoords().Z());
            // Without this test a column past the end would land in the next row's entries, and a
            // row past the end outside the list.
            if (offset.X() < 0 || offset.Z() < 0 || offset.X() >= ground.columns || offset.Z() >= ground.rows)
                continue;
            // Owners are stored row by row: with 10 columns, column 3 of row 2 is entry 2 * 10 + 3
            // = 23.
            ground.owners[static_cast<size_t>(offset.Z()) * static_cast<size_t>(ground.columns) +
                          static_cast<size_t>(offset.X())] = tile->PlayerId();
        }
    return ground;
}

void HexGroundEditor::Update() {
    TouchInput* input = TouchInput::Current();
    if (!input || !input->Detector().TouchInProgress()) return;
    const Touch& touch = input->Detector().CurrentTouch();
    HexTile* tile = TileUnder(touch.phase == TouchPhase::Began ? touch.startPosition : touch.position);
    switch (touch.phase) {
        case TouchPhase::Began:
            _strokeStart = tile;  // a tap paints when it lifts; a slide from its first move
            break;
        case TouchPhase::Moved:
            // Repeated on every move, but once the first tile has the owner Paint passes it over.
            Paint(_strokeStart.Get());
            Paint(tile);
            break;
        case TouchPhase::Ended:
            Lift(tile);
            break;
        case TouchPhase::Canceled:
            Lift(nullptr);  // what the finger painted before the system took it away is kept
            break;
        default:
            break;
    }
}

}  // namespace fl
