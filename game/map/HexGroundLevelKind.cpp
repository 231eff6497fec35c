/*
 * Reads "hexGround" into a grid with one owner per tile and builds the tiles from it. Read checks
 * the size, the radius and the centre in turn, lets ReadOwners fill the owners, and stores the
 * grid in the level as its last act. It leans on the ground's extent and the players list, so both
 * should be in the context by then. Build creates and paints the tiles through a MapEditor, then
 * hands tiles on a stage's land to that stage, so the stages must already stand in context.setup.
 */
#include "game/map/HexGroundLevelKind.h"

#include <cmath>

#include "game/content/HexGroundTemplates.h"
#include "game/content/LevelFields.h"
#include "game/map/HexStageLand.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"
#include "game/map/MapStage.h"

namespace fl {

namespace {

// A regular hexagon's inner radius over its outer one, half the square root of 3: an outer radius
// of 2 gives an inner one of about 1.73.
constexpr float kInnerPerOuter = 0.8660254f;
constexpr int kMaxPlayerId = 1000000;

// A whole number written as a number; none (reported) otherwise.
std::optional<int> WholeNumber(const JsonReader& at, const std::string& key, float value, int lowest,
                               int highest, const std::string& what) {
    // The range is tested before the cast, since converting a float too large for int is
    // undefined. NaN fails the first comparison and is reported as well.
    if (std::floor(value) == value && value >= static_cast<float>(lowest) &&
        value <= static_cast<float>(highest))
        return static_cast<int>(value);
    at.Problem(key, "expected " + what + " as whole numbers from " + std::to_string(lowest) + " to " +
                        std::to_string(highest) + ", found " + LevelFields::Number(value));
    return std::nullopt;
}

// An owner: 0 (no one) or a player of the players list.
std::optional<int> ReadOwner(const JsonReader& r, const std::string& key, int fallback, bool required,
                             const LevelReadContext& context) {
    // The fallback of -1 lies outside the allowed range, so a negative result means that no usable
    // owner was written.
    const int owner = r.IntInRange(key, -1, 0, kMaxPlayerId, "a player id (0: no one)", required);
    // A key that is present but wrong, or required but missing, gives none; an optional key left
    // out gives the fallback.
    if (owner < 0) return r.Has(key) || required ? std::nullopt : std::optional<int>(fallback);
    // With an empty players list there is nothing to check against, and any id in range passes.
    if (owner != 0 && !context.players.empty() && !context.players.count(owner)) {
        std::string ids;
        for (int id : context.players)
            ids += ", " + std::to_string(id);
        r.Problem(key,
                  "no player " + std::to_string(owner) + " in the players list; expected 0 (no one)" + ids);
        return std::nullopt;
    }
    return owner;
}

size_t TileIndex(const HexGroundData& ground, int column, int row) {
    // Row by row from the south-west tile: with 10 columns, column 3 of row 2 is at index 23.
    return static_cast<size_t>(row) * static_cast<size_t>(ground.columns) + static_cast<size_t>(column);
}

void ReadOwners(const JsonReader& g, HexGroundData& ground, const LevelReadContext& context) {
    // A default owner that is refused counts as no one, so the grid is filled either way.
    const int defaultOwner = ReadOwner(g, "owner", 0, false, context).value_or(0);
    ground.owners.assign(static_cast<size_t>(ground.columns) * static_cast<size_t>(ground.rows),
                         defaultOwner);
    const int lastRow = ground.rows - 1, lastColumn = ground.columns - 1;
    // Owners are laid down from coarse to fine: the default, then rows, then single tiles. A later
    // entry overwrites an earlier one, so this order must stay.
    g.ForEach("rows", [&](const JsonReader& r) {
        r.AllowOnly({"from", "to", "owner"});
        const int from = r.IntInRange("from", -1, 0, lastRow, "a row of the grid", true);
        // Without "to" the entry covers the single row "from".
        const int to = r.IntInRange("to", from, 0, lastRow, "a row of the grid");
        auto owner = ReadOwner(r, "owner", 0, true, context);
        // An entry with any part unusable is skipped whole and changes no tile.
        if (from < 0 || to < 0 || !owner) return;
        if (to < from) {
            r.Problem("to",
                      "expected a row from " + std::to_string(from) + " on, found " + std::to_string(to));
            return;
        }
        for (int row = from; row <= to; ++row)
            for (int column = 0; column < ground.columns; ++column)
                ground.owners[TileIndex(ground, column, row)] = *owner;
    });
    g.ForEach("tiles", [&](const JsonReader& t) {
        t.AllowOnly({"column", "row", "owner"});
        const int column = t.IntInRange("column", -1, 0, lastColumn, "a column of the grid", true);
        const int row = t.IntInRange("row", -1, 0, lastRow, "a row of the grid", true);
        auto owner = ReadOwner(t, "owner", 0, true, context);
        if (column < 0 || row < 0 || !owner) return;
        ground.owners[TileIndex(ground, column, row)] = *owner;
    });
}

// Which stage's land a tile stands on: its centre inside the stage's band.
const StageData* StageOf(glm::vec3 p, const LevelData& level) {
    // Where the bands of two stages overlap, the one listed first gets the tile.
    for (const StageData& stage : level.stages) {
        // The near edge belongs to the band and the far one does not: a line at z 10 with depth 5
        // takes 10 up to but not including 15, so bands that touch share no tile.
        if (p.z < stage.line.z || p.z >= stage.line.z + stage.depth) continue;
        // A width of 0 sets no limit across.
        if (stage.width > 0 && std::abs(p.x - stage.line.x) > stage.width * 0.5f) continue;
        return &stage;
    }
    return nullptr;
}

}  // namespace

// The centre of tile (0, 0), placed so that ground.center is the middle of the box around all the
// tiles' centres. With 3 columns, 3 rows and an outer radius of 1, the box is about 4.33 by 3, so
// the origin lies 2.17 west and 1.5 south of the middle.
glm::vec3 HexGroundLevelKind::Origin(const HexGroundData& ground) {
    const float inner = ground.outerRadius * kInnerPerOuter;
    // Across: the columns' centres, and half a tile more where an odd row sits further east.
    const float across =
        static_cast<float>(ground.columns - 1) * 2.0f * inner + (ground.rows > 1 ? inner : 0.0f);
    const float deep = static_cast<float>(ground.rows - 1) * 1.5f * ground.outerRadius;
    return ground.center - glm::vec3(across * 0.5f, 0.0f, deep * 0.5f);
}

void HexGroundLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    auto g = root.Child("hexGround");  // one that is not an object is reported there
    if (!g) return;
    g->AllowOnly({"size", "outerRadius", "innerRadius", "center", "owner", "rows", "tiles"});
    LevelData& level = context.level;
    // Filled apart from the level, so that an early return leaves level.hexGround untouched.
    HexGroundData ground;
    if (!g->Has("size")) {
        g->Problem("size", "missing; expected [columns, rows]");
        return;
    }
    const glm::vec2 size = g->Vec2("size", glm::vec2(std::nanf("")));
    if (std::isnan(size.x)) return;  // malformed: reported
    auto columns = WholeNumber(*g, "size", size.x, 1, kMaxSide, "[columns, rows]");
    // The rows are looked at only once the columns pass, so one bad size is not reported twice.
    auto rows = columns ? WholeNumber(*g, "size", size.y, 1, kMaxSide, "[columns, rows]") : std::nullopt;
    if (!columns || !rows) return;
    // Two sides that are each allowed can still multiply to too many tiles.
    if (*columns * *rows > kMaxTiles) {
        g->Problem("size", "expected at most " + std::to_string(kMaxTiles) + " tiles, found " +
                               std::to_string(*columns * *rows));
        return;
    }
    ground.columns = *columns;
    ground.rows = *rows;

    if (g->Has("outerRadius") && g->Has("innerRadius"))
        g->Problem("innerRadius",
                   "expected outerRadius or innerRadius, not both: one follows from the other");
    const std::string radiusKey =
        g->Has("innerRadius") && !g->Has("outerRadius") ? "innerRadius" : "outerRadius";
    // An inner radius has no default of its own: -1 marks it as refused, and the outer radius then
    // keeps its default. When both keys are written, the outer one is used.
    const float radius = g->FloatInRange(radiusKey, radiusKey == "outerRadius" ? ground.outerRadius : -1.0f,
                                         kMinRadius, kMaxRadius, "a radius");
    if (radius > 0.0f) ground.outerRadius = radiusKey == "outerRadius" ? radius : radius / kInnerPerOuter;

    ground.center = g->Vec3("center", {(level.groundX.x + level.groundX.y) * 0.5f, 0.0f,
                                       (level.groundZ.x + level.groundZ.y) * 0.5f});
    ground.center.y = 0.0f;
    // The outermost tiles' centres stay on the ground: past it they would lie over the water.
    const glm::vec3 southWest = Origin(ground);
    // The origin and the opposite corner mirror each other about the centre: with the centre at 0,
    // -4 gives 4.
    const glm::vec3 northEast = 2.0f * ground.center - southWest;
    // Skipped while the ground's own edges are reversed, which GroundLevelKind::Read reports. The
    // small slack lets rounding pass for a grid that just fits.
    if (level.groundX.x < level.groundX.y && level.groundZ.x < level.groundZ.y &&
        (southWest.x < level.groundX.x - 1e-3f || southWest.z < level.groundZ.x - 1e-3f ||
         northEast.x > level.groundX.y + 1e-3f || northEast.z > level.groundZ.y + 1e-3f)) {
        g->Problem("size",
                   "expected the tiles' centres on the ground (x from " +
                       LevelFields::Number(level.groundX.x) + " to " + LevelFields::Number(level.groundX.y) +
                       ", z from " + LevelFields::Number(level.groundZ.x) + " to " +
                       LevelFields::Number(level.groundZ.y) + "); they reach from [" +
                       LevelFields::Number(southWest.x) + ", " + LevelFields::Number(southWest.z) + "] to [" +
                       LevelFields::Number(northEast.x) + ", " + LevelFields::Number(northEast.z) + "]");
        return;
    }
    ReadOwners(*g, ground, context);
    level.hexGround = std::move(ground);
}

void HexGroundLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    if (!level.hexGround) return;
    const HexGroundData& data = *level.hexGround;
    GameObject* root = GameObject::Create("HexGround", context.map);
    GameObject* display = GameObject::Create("Tiles", root);
    display->transform().SetPosition(Origin(data));
    auto* editor = root->AddComponent<MapEditor>();
    const float outer = data.outerRadius;
    // The tile maker holds its own copy of the radius, so it does not depend on Build's locals.
    editor->Configure(outer, {data.columns, data.rows}, display,
                      [outer](GameObject* parent) { return HexGroundTemplates::MakeHexTile(outer, parent); });
    editor->SetCurrentPlayerId(0);
    editor->CreateMap();
    editor->SetEditMap(true);
    for (int row = 0; row < data.rows; ++row)
        for (int column = 0; column < data.columns; ++column) {
            // PaintTile is given no owner, so the current player has to be set before each tile is
            // painted.
            editor->SetCurrentPlayerId(data.Owner(column, row));
            editor->PaintTile(HexCoordinates::FromOffsetCoordinates(column, row));
        }
    editor->SetEditMap(false);

    // Another player's tiles on a stage's land belong to that stage: they change hands when it falls.
    for (const auto& stageRef : context.setup.stages) {
        MapStage* stage = stageRef.Get();
        if (!stage) continue;
        // Stage objects and stage data are matched by number, not by their place in the two lists.
        const StageData* stageData = nullptr;
        for (const StageData& s : level.stages)
            if (s.number == stage->StageNumber()) stageData = &s;
        if (!stageData) continue;
        std::vector<HexTile*> land;
        for (const auto& cell : editor->DisplayedCells()) {
            HexTile* tile = cell.Get();
            const int owner = tile->PlayerId();
            // No one's tiles, and those already held by HexStageLand::kPlayerId, stay out of the
            // stage's land.
            if (owner == 0 || owner == HexStageLand::kPlayerId) continue;
            // Comparing addresses works because both pointers lead into the same level.stages.
            if (StageOf(tile->transform().Position(), level) == stageData) land.push_back(tile);
        }
        if (land.empty()) continue;
        auto* stageLand = GameObject::Create("HexLand", stage->gameObject())->AddComponent<HexStageLand>();
        stageLand->Configure(stage, std::move(land));
    }
}

}  // namespace fl
