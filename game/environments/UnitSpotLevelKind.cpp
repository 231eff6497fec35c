/*
 * Turns one spot entry of the level JSON into SpotData, and later turns that data into a live spot
 * on the map. Read checks the fields and reports problems against the reader, dropping faulty rows
 * so that the rest can still be read. Build then assembles the marker, plate, point layouts, touch
 * box and sale settings around a UnitSpot. The starting units are not spawned here; they are
 * handed on through the build context's setup.
 */
#include "game/environments/UnitSpotLevelKind.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ModelKit.h"
#include "game/content/EconomyTemplates.h"
#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitsPlace.h"

namespace fl {

namespace {

const glm::vec4 kSpotPlate = ModelKit::SideColor(ModelKit::Side::Player);

// The accepted kinds are settled first because every start row is checked against them. A row with
// an unknown or unaccepted kind, or without a usable count, is left out of both the list and the
// total; a count of 0 is kept.
void ReadUnits(const JsonReader& s, SpotData& spot) {
    spot.unitsTypes =
        LevelFields::ReadKindList(s, "unitsTypes", true, spot.unitsTypes, "the spot takes every fighter");
    int total = 0;
    s.ForEach("startUnits", [&](const JsonReader& e) {
        e.AllowOnly({"kind", "count"});
        auto kind = LevelFields::ReadKindField(e, true);
        const int count = e.IntInRange("count", -1, 0, kSpotPlacesAtStart, "a count", true);
        if (!kind || count < 0) return;
        if (std::find(spot.unitsTypes.begin(), spot.unitsTypes.end(), *kind) == spot.unitsTypes.end()) {
            e.Problem("kind", "expected a kind the spot accepts (" + LevelFields::KindNames(spot.unitsTypes) +
                                  "), found \"" + std::string(UnitTypeName(*kind)) + "\"");
            return;
        }
        total += count;
        spot.startUnits.push_back({*kind, count});
    });
    // The range check on each row cannot see the sum: two rows that each fit may still be too many
    // together. The rows stay in the list after this problem is reported.
    if (total > kSpotPlacesAtStart)
        s.Problem("startUnits", "expected at most " + std::to_string(kSpotPlacesAtStart) +
                                    " units in all (a spot's places before its buildings stand), found " +
                                    std::to_string(total));
}

// The capacity table and the sale of a spot's production.
void ReadProduction(const JsonReader& s, SpotData& spot) {
    constexpr int kMaxPlaces = UnitSpotLevelKind::kMaxSpotPlaces;
    if (s.Has("places")) {
        std::vector<SpotPlacesData> rows;
        s.ForEach("places", [&](const JsonReader& r) {
            r.AllowOnly({"buildings", "places"});
            SpotPlacesData row;
            row.buildings = r.IntInRange("buildings", -1, 0, UnitSpotLevelKind::kMaxSpotBuildings,
                                         "a count of buildings", true);
            row.places = r.IntInRange("places", -1, 2, kMaxPlaces, "a count of places", true);
            // The test for a positive value lets the -1 fallback through to the check below; -1 %
            // 2 is -1 in C++, so without it an unread value would also be reported as odd.
            if (row.places > 0 && row.places % 2 != 0) {
                r.Problem("places", "expected an even count: a spot's layouts hold 2, 4, … " +
                                        std::to_string(kMaxPlaces) + " places");
                return;
            }
            if (row.buildings < 0 || row.places < 0) return;
            // The first row for a building count wins; a later one is reported and dropped, so
            // each count maps to a single capacity.
            for (const SpotPlacesData& other : rows)
                if (other.buildings == row.buildings) {
                    r.Problem("buildings",
                              "a row for " + std::to_string(row.buildings) + " buildings is there already");
                    return;
                }
            rows.push_back(row);
        });
        // The file's table replaces the default one as a whole, with no merging. If no row
        // survives, the default stays.
        if (!rows.empty()) spot.places = rows;
    }
    // Without a name of its own the spot uses its first accepted kind, so the list of kinds must
    // not be empty here.
    spot.unitName = s.String("unitName", std::string(UnitTypeName(spot.unitsTypes.front())));
    spot.canBuyUnits = s.Bool("canBuyUnits", spot.canBuyUnits);
    spot.canGenerateWhenAllUnitsAreFree =
        s.Bool("canGenerateWhenAllUnitsAreFree", spot.canGenerateWhenAllUnitsAreFree);
}

// A spot's layouts: capacity n stands in rows of up to four, 0.6 apart; the plate grows with it.
std::vector<UnitsPlace::Place> Layouts(GameObject* spot) {
    std::vector<UnitsPlace::Place> places;
    // These sizes go with ReadProduction's checks: even, from 2 up to kMaxSpotPlaces. Raising that
    // limit needs a layout here too, since UnitsPlace::SetPlace finds a layout only by its exact
    // count.
    for (int count : {2, 4, 6, 8, 10, 12}) {
        UnitsPlace::Place place;
        place.PlaceCount = count;
        const int columns = std::min(count, 4);
        // Rounds up so that a part-filled row counts: 6 places in 4 columns give (6 + 3) / 4 = 2
        // rows, and a plate of 2.8 by 1.6.
        const int rows = (count + columns - 1) / columns;
        place.CanvasSize = {columns * 0.6f + 0.4f, rows * 0.6f + 0.4f};
        GameObject* layout = GameObject::Create("Layout" + std::to_string(count), spot);
        for (int i = 0; i < count; ++i) {
            const int row = i / columns, column = i % columns;
            GameObject* point = GameObject::Create("Point", layout);
            // Centres the full grid on the spot, with row 0 at the largest z. Four columns stand
            // at x = -0.9, -0.3, 0.3 and 0.9. A part-filled last row is not centred: with 6 places
            // its two points take -0.9 and -0.3.
            point->transform().SetLocalPosition(
                {(column - (columns - 1) * 0.5f) * 0.6f, 0, -(row - (rows - 1) * 0.5f) * 0.6f});
            place.Points.emplace_back(point);
        }
        places.push_back(std::move(place));
    }
    return places;
}

}  // namespace

SpotData UnitSpotLevelKind::Read(const JsonReader& s, const FrontLineData& line) {
    s.AllowOnly({"id", "position", "moveWithFrontLine", "unitsTypes", "startUnits", "places", "unitName",
                 "canBuyUnits", "canGenerateWhenAllUnitsAreFree"});
    SpotData spot;
    // The default id counts the spots already in the line, so the second one becomes "spot2". It
    // can still clash with an id written out earlier, which is why the check below covers defaults
    // too.
    spot.id = s.String("id", "spot" + std::to_string(line.spots.size() + 1));
    // Spots are found by id (the save's buildings name them): two with one id would share.
    if (std::any_of(line.spots.begin(), line.spots.end(), [&](const SpotData& o) { return o.id == spot.id; }))
        s.Problem("id", "spot id \"" + spot.id + "\" is used twice");
    spot.position = s.Vec3("position", line.center);
    spot.moveWithFrontLine = s.Bool("moveWithFrontLine", true);
    // Must come before ReadProduction, whose default unit name is taken from the kinds read here.
    ReadUnits(s, spot);
    ReadProduction(s, spot);
    return spot;
}

void UnitSpotLevelKind::Build(const SpotData& s, LevelBuildContext& context) {
    GameObject* spot = LevelPieces::Marker(s.id, s.position, context.map);
    spot->SetLayer(Layers::NameToLayer("Environment"));
    GameObject* plate = LevelPieces::Slab("Plate", {1, 0.06f, 1}, kSpotPlate, spot);
    plate->transform().SetLocalPosition({0, 0.03f, 0});
    GameObject* snapping = LevelPieces::Marker("SnappingPoint", s.position + glm::vec3(0, 0.1f, 0), spot);
    // The layouts and plate go in before the UnitSpot is added, because its Awake and Initialize
    // both update the places through this component.
    UnitsPlace* places = spot->AddComponent<UnitsPlace>();
    places->SetPlaces(Layouts(spot));
    places->SetPlate(plate);
    // The touch box floats just clear of the ground: the navmesh cuts out only what reaches the ground,
    // and the spot's units must be able to stand on their points inside it.
    auto* body = spot->AddComponent<BoxCollider>();
    // With its centre at 0.7 and a height of 0.4, the box spans 0.5 to 0.9 above the spot's
    // origin. Its size is fixed and does not follow the plate.
    body->SetSize({2.4f, 0.4f, 1.6f});
    body->SetCenter({0.0f, 0.7f, 0.0f});
    UnitSpot* unitSpot = spot->AddComponent<UnitSpot>();
    std::vector<UnitSpot::SpotUpgrade> upgrades;
    for (const SpotPlacesData& row : s.places)
        upgrades.push_back({row.buildings, row.places});
    unitSpot->Configure(s.moveWithFrontLine, std::move(upgrades), snapping, s.unitsTypes);
    // Read fills in a missing name, but one written as "" arrives here empty and gets the same
    // fallback.
    unitSpot->ConfigureSale(s.unitName.empty() ? std::string(UnitTypeName(s.unitsTypes.front())) : s.unitName,
                            s.canBuyUnits, s.canGenerateWhenAllUnitsAreFree);
    // Comes after Configure so that the forced update works from this spot's capacity table,
    // whatever Awake found earlier.
    unitSpot->Initialize();
    EconomyTemplates::MakeUnitSpotGui(unitSpot);
    for (const UnitCountData& start : s.startUnits)
        context.setup.startConditions.push_back({unitSpot, start.count, start.kind});
}

}  // namespace fl
