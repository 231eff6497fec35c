/*
 * Paints a level as a map seen from above, with a grid, a title and a legend. Draw fixes the scale
 * through FrameFor, fills the ground, and then paints the stages, the grid and the layers from
 * bottom to top, with the title and the legend last. Layers() is the shared table behind this: its
 * order is the paint order, the legend lists it in reverse, and DrawnKeys reports its keys. A
 * Painting carries the level, options, frame and painter to the drawing functions, and its Frame
 * turns world positions into pixels.
 */
#include "game/content/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/render/Material.h"
#include "engine/ui/IconAtlas.h"
#include "game/map/EnemyGroupsLevelKind.h"
#include "game/map/HexCoordinates.h"
#include "game/map/HexGroundLevelKind.h"

namespace fl {

namespace {

// Rims come from painting a slightly larger shape in this colour first and the real shape over it,
// so the two calls must keep that order.
const glm::vec4 kInk = Material::Hex("#2A2320");
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kStageLine = Material::Hex("#4A4038");
const glm::vec4 kTower = Material::Hex("#8C2F1C");
const glm::vec4 kBox = Material::Hex("#9A6B3F");
const glm::vec4 kSite = Material::Hex("#F4F1E8");
const glm::vec4 kTree = Material::Hex("#2E6B35");
const glm::vec4 kRock = Material::Hex("#8A9199");
const glm::vec4 kPack = Material::Hex("#F2C230");
const glm::vec4 kRegionBorder = Material::Hex("#F2C230");
// Shared by the tutorial steps and the level's hint, which differ in ring size and label.
const glm::vec4 kTutorial = Material::Hex("#FF8A3D");
const glm::vec4 kLegendPanel = Material::Hex("#1E2430");

// Replaces the alpha instead of multiplying it, so a colour that was already faded does not fade
// further.
glm::vec4 Faded(glm::vec4 c, float alpha) {
    return {glm::vec3(c), alpha};
}

// The player (1) in the spots' blue, every other owner in the enemy's colour.
glm::vec4 HexOwnerColour(int owner) {
    // Owner 0, no one, would come out in the enemy's colour here; the hex layer skips such tiles
    // before asking.
    return owner == 1 ? LevelPicture::SpotColour() : LevelPicture::EnemyColour();
}

// A kind's letter in group labels and the legend.
const char* KindLetter(UnitType kind) {
    // The small "w" keeps Worker apart from Warrior's "W". With no default case, compilers can
    // warn when a new kind has no letter; until then it shows as "?".
    switch (kind) {
        case UnitType::Warrior:
            return "W";
        case UnitType::Archer:
            return "A";
        case UnitType::ArmoredKnight:
            return "K";
        case UnitType::HeavyKnight:
            return "H";
        case UnitType::SpearWarrior:
            return "S";
        case UnitType::Worker:
            return "w";
        case UnitType::General:
            break;
    }
    return "?";
}

// These letters are a set of their own: "W" is the worker home here but a warrior in KindLetter,
// and the legend explains them on the building row.
const char* BuildingLetter(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Barracks:
            return "B";
        case BuildingKind::Archery:
            return "A";
        case BuildingKind::ArmoredKnightBarracks:
            return "K";
        case BuildingKind::WorkerHome:
            return "W";
    }
    return "?";
}

// std::to_string supplies the minus itself, so just the plus is added: 2 gives "+2", 0 gives "0"
// and -1 gives "-1".
std::string Signed(int n) {
    return (n > 0 ? "+" : "") + std::to_string(n);
}

// "3W 2A": the kinds of a group in the order they first appear.
std::string GroupKinds(const EnemyGroupData& group) {
    // A vector searched from the front keeps the order of first appearance, which a map sorted by
    // kind would lose. Fighters archer, warrior, archer give "2A 1W".
    std::vector<std::pair<UnitType, int>> counts;
    // Counts the same list that the enemy layer draws, so the label agrees with the dots on the
    // map.
    for (const auto& fighter : EnemyGroupsLevelKind::GroupFighters(group)) {
        const UnitType kind = fighter.first;
        auto it =
            std::find_if(counts.begin(), counts.end(), [kind](const auto& c) { return c.first == kind; });
        if (it == counts.end()) {
            counts.emplace_back(kind, 1);
        } else {
            ++it->second;
        }
    }
    std::string text;
    for (const auto& [kind, count] : counts)
        text += (text.empty() ? "" : " ") + std::to_string(count) + KindLetter(kind);
    return text;
}

// Four references and no data of its own, so it must not outlive the locals of Draw that it points
// to. The painter is held by reference, which lets the const methods still paint.
struct Painting {
    const LevelData& level;
    const LevelPicture::Options& options;
    const LevelPicture::Frame& frame;
    PixelPainter& painter;

    // Height is dropped, since the frame maps x and z alone.
    glm::vec2 At(glm::vec3 world) const { return frame.Pixel(world); }
    float Px(float units) const { return frame.Pixels(units); }

    // A small label with a dark rim, its top-left at `at` (or centred on it).
    void Label(const std::string& text, glm::vec2 at, float size = 16.0f, bool centred = false,
               glm::vec4 colour = kWhite) const {
        TextStyle style;
        style.fontSize = size;
        style.color = colour;
        style.outline = true;
        const SpriteAtlas* icons = IconAtlas::Default().get();
        glm::vec2 topLeft = at;
        // Text is placed by its top-left corner, so a centred label is measured first and moved
        // back by half its size.
        if (centred) {
            const glm::vec2 size2 = painter.MeasureText(text, style, icons);
            topLeft -= size2 * 0.5f;
        }
        // The box is 1000 pixels wide and two font sizes high, 32 for the default 16, which leaves
        // a label room on one line.
        painter.Text(text, topLeft, {1000.0f, size * 2.0f}, style, icons);
    }

    // A resource with a known icon shows as the icon's sprite tag followed by the amount; one
    // without falls back to its name, as in "wood 10 coin 5".
    std::string Rewards(const std::vector<RewardData>& rewards) const {
        std::string text;
        for (const RewardData& r : rewards) {
            auto icon = options.resourceIcons.find(r.resource);
            text += (text.empty() ? "" : " ");
            text += icon == options.resourceIcons.end() ? r.resource + " "
                                                        : "<sprite name=\"" + icon->second + "\">";
            text += std::to_string(r.amount);
        }
        return text;
    }

    // A stage's band of territory: from its line north by its depth, across its width or the ground's.
    void StageBand(const StageData& stage, glm::vec2& min, glm::vec2& max) const {
        // Without a width of its own the stage spans the ground from its middle: a ground from -20
        // to 20 gives width 40 around x 0.
        const float width = stage.width > 0.0f ? stage.width : frame.groundMax.x - frame.groundMin.x;
        const float x = stage.width > 0.0f ? stage.line.x : (frame.groundMin.x + frame.groundMax.x) * 0.5f;
        // Pixel y grows downwards while z grows north, so the band's far edge gives the top-left
        // corner and the stage's line the bottom-right one.
        min = At({x - width * 0.5f, 0.0f, stage.line.z + stage.depth});
        max = At({x + width * 0.5f, 0.0f, stage.line.z});
    }

    // The circle is the tower's radius in world units, so it can be compared with distances on the
    // map. It is painted faintly so that what lies below still shows, with a stronger ring for the
    // edge.
    void Tower(const TowerData& tower, glm::vec4 colour) const {
        const glm::vec2 c = At(tower.position);
        painter.FillCircle(c, Px(tower.radius), Faded(colour, 0.12f));
        painter.Ring(c, Px(tower.radius), 2.0f, Faded(colour, 0.85f));
        // This is half the side of the square body. Subtracting or adding a plain number moves x
        // and y alike, so c - h and c + h are opposite corners.
        const float h = Px(0.45f);
        painter.FillRect(c - h - 1.5f, c + h + 1.5f, kInk);
        painter.FillRect(c - h, c + h, colour);
    }
};

// The outer square is 18 pixels wide and the inner 15, which leaves a 1.5 pixel rim. Swatches use
// fixed pixels, so the legend looks the same at any map scale.
void SwatchSquare(PixelPainter& p, glm::vec2 c, glm::vec4 colour) {
    p.FillRect(c - 9.0f, c + 9.0f, kInk);
    p.FillRect(c - 7.5f, c + 7.5f, colour);
}

// One kind of object in the picture: how it is drawn, and its row of the legend when the level has it.
struct Layer {
    const char* key;  // the level file's field it draws (a stage's field for what stands in stages)
    // Asked before drawing and again for the legend, so a layer that is not on the map gets no
    // row. A draw function may rely on it having returned true.
    std::function<bool(const LevelData&)> present;
    std::function<void(const Painting&)> draw;
    std::string legend;
    // Receives the centre of the sample, not its corner.
    std::function<void(PixelPainter&, glm::vec2)> swatch;
};

// A later entry paints over an earlier one, so where a new layer goes in decides what it can hide.
// The list is built afresh on each call, and its functions capture nothing, working from what they
// are passed.
std::vector<Layer> Layers() {
    std::vector<Layer> layers;
    // Hex ground under everything: each tile tinted by its owner, no one's left as plain ground.
    layers.push_back(
        {"hexGround", [](const LevelData& l) { return l.hexGround.has_value(); },
         [](const Painting& p) {
             // The optional is read without a test, which holds because Draw runs this just when
             // present() found a hex ground.
             const HexGroundData& g = *p.level.hexGround;
             // 0.8660254 is half the square root of 3, the ratio between a regular hexagon's inner
             // and outer radius. An outer radius of 2 gives about 1.73 from the centre to a flat
             // side.
             const float outer = g.outerRadius, inner = outer * 0.8660254f;
             const glm::vec3 origin = HexGroundLevelKind::Origin(g);
             for (int row = 0; row < g.rows; ++row)
                 for (int column = 0; column < g.columns; ++column) {
                     // The column comes first here, although the loops go row by row.
                     const int owner = g.Owner(column, row);
                     if (owner == 0) continue;
                     const glm::vec3 c =
                         origin + HexCoordinates::FromOffsetCoordinates(column, row).ToPosition(inner, outer);
                     std::vector<glm::vec2> corners;
                     // The corners go round the tile from its northern tip, x in inner radii and z
                     // in outer ones, so the hexagon stands on a point. Drawing them at 0.94 of
                     // their distance leaves a thin gap between neighbours, which keeps single
                     // tiles visible where one owner holds several.
                     for (glm::vec2 k : {glm::vec2(0, 1), glm::vec2(1, 0.5f), glm::vec2(1, -0.5f),
                                         glm::vec2(0, -1), glm::vec2(-1, -0.5f), glm::vec2(-1, 0.5f)})
                         corners.push_back(p.At(c + glm::vec3(k.x * inner, 0, k.y * outer) * 0.94f));
                     p.painter.FillPolygon(corners, Faded(HexOwnerColour(owner), 0.35f));
                 }
         },
         "Hex ground (by owner)",
         [](PixelPainter& p, glm::vec2 c) {
             // The same upright hexagon in pixels, 18 high and 16 wide, close to the true ratio.
             p.FillPolygon({c + glm::vec2(0, -9), c + glm::vec2(8, -4.5f), c + glm::vec2(8, 4.5f),
                            c + glm::vec2(0, 9), c + glm::vec2(-8, 4.5f), c + glm::vec2(-8, -4.5f)},
                           Faded(LevelPicture::SpotColour(), 0.35f));
         }});
    // Decor first: it is scenery under everything else.
    layers.push_back({"decor", [](const LevelData& l) { return !l.decor.empty(); },
                      [](const Painting& p) {
                          // The size follows the object's scale: a scale of 2 gives a radius of
                          // 0.7 units. Whatever is not a "tree" takes the rock's colour.
                          for (const DecorData& d : p.level.decor)
                              p.painter.FillCircle(p.At(d.position), p.Px(0.35f * d.scale),
                                                   Faded(d.kind == "tree" ? kTree : kRock, 0.45f));
                      },
                      "Decor (trees, rocks)",
                      [](PixelPainter& p, glm::vec2 c) { p.FillCircle(c, 7.0f, Faded(kTree, 0.45f)); }});
    layers.push_back({"hubs", [](const LevelData& l) { return !l.hubs.empty(); },
                      [](const Painting& p) {
                          for (const HubData& h : p.level.hubs) {
                              // Starts far below the picture, so the first object replaces it. The
                              // object with the smallest pixel y, the northernmost, ends up
                              // carrying the label.
                              glm::vec2 top(1e9f);
                              for (const glm::vec3& o : h.objects) {
                                  const glm::vec2 c = p.At(o);
                                  p.painter.FillCircle(c, p.Px(0.5f) + 1.5f, kInk);
                                  p.painter.FillCircle(c, p.Px(0.5f), h.kind == "rock" ? kRock : kTree);
                                  if (c.y < top.y) top = c;
                              }
                              auto icon = p.options.resourceIcons.find(h.resource);
                              const std::string what = icon == p.options.resourceIcons.end()
                                                           ? h.resource
                                                           : "<sprite name=\"" + icon->second + "\">";
                              // A hub without objects has left top at its starting value, and its
                              // label would land far off the picture. The stage is named when it
                              // is above 0.
                              if (!h.objects.empty())
                                  p.Label(what + (h.stage > 0 ? " stage " + std::to_string(h.stage) : ""),
                                          top - glm::vec2(0.0f, p.Px(1.0f)), 18.0f, true);
                          }
                      },
                      "Resource hub (grove, rock bed)",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.FillCircle(c, 8.5f, kInk);
                          p.FillCircle(c, 7.0f, kTree);
                      }});
    layers.push_back({"buildings", [](const LevelData& l) { return !l.buildings.empty(); },
                      [](const Painting& p) {
                          // Has one position per spot in the order of frontLine.spots, so the same
                          // index serves both.
                          const std::vector<glm::vec3> spots = LevelPicture::StartSpotPositions(p.level);
                          for (const BuildingData& b : p.level.buildings) {
                              const glm::vec2 c = p.At(b.position);
                              // A building names its spot by id, so the spot has to be searched
                              // for; an id that matches none leaves the building without a line.
                              // The line is painted before the square, which covers its end.
                              for (size_t i = 0; i < p.level.frontLine.spots.size(); ++i)
                                  if (p.level.frontLine.spots[i].id == b.spot)
                                      p.painter.Line(c, p.At(spots[i]), 2.0f, Faded(kSite, 0.8f), 5.0f);
                              const float h = p.Px(0.9f);
                              p.painter.FillRect(c - h - 2.0f, c + h + 2.0f, kInk);
                              // Grey marks a building that already stands at the start, the paler
                              // colour a site still to be built.
                              p.painter.FillRect(c - h, c + h,
                                                 b.builtByDefault ? Material::Hex("#B9B2A0") : kSite);
                              p.Label(std::string(BuildingLetter(b.kind)) + std::to_string(b.level), c, 18.0f,
                                      true, kWhite);
                          }
                      },
                      "Building site (B barracks, A archery, K knights, W workers; grey: built)",
                      [](PixelPainter& p, glm::vec2 c) { SwatchSquare(p, c, kSite); }});
    layers.push_back({"resourcePacks", [](const LevelData& l) { return !l.resourcePacks.empty(); },
                      [](const Painting& p) {
                          for (const ResourcePackData& pack : p.level.resourcePacks) {
                              const glm::vec2 c = p.At(pack.position);
                              const float r = p.Px(0.55f);
                              // The dark diamond reaches 2 pixels further at the tips than the
                              // coloured one painted over it.
                              p.painter.FillPolygon({c + glm::vec2(0, -r - 2), c + glm::vec2(r + 2, 0),
                                                     c + glm::vec2(0, r + 2), c + glm::vec2(-r - 2, 0)},
                                                    kInk);
                              p.painter.FillPolygon({c + glm::vec2(0, -r), c + glm::vec2(r, 0),
                                                     c + glm::vec2(0, r), c + glm::vec2(-r, 0)},
                                                    kPack);
                              // Starts 4 pixels right of the diamond's tip and is raised by 10, so
                              // the text sits roughly level with the pack's centre.
                              p.Label(p.Rewards(pack.rewards), c + glm::vec2(r + 4.0f, -10.0f));
                          }
                      },
                      "Resource pack",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.FillPolygon({c + glm::vec2(0, -9), c + glm::vec2(9, 0), c + glm::vec2(0, 9),
                                         c + glm::vec2(-9, 0)},
                                        kPack);
                      }});
    layers.push_back({"boxes",
                      [](const LevelData& l) {
                          // Boxes belong to stages, so one stage with a box is enough for the
                          // layer to count as present.
                          for (const StageData& s : l.stages)
                              if (!s.boxes.empty()) return true;
                          return false;
                      },
                      [](const Painting& p) {
                          for (const StageData& s : p.level.stages)
                              for (const BoxData& b : s.boxes) {
                                  const glm::vec2 c = p.At(b.position);
                                  const float h = p.Px(0.4f);
                                  p.painter.FillRect(c - h - 1.5f, c + h + 1.5f, kInk);
                                  p.painter.FillRect(c - h, c + h, kBox);
                                  // The offset grows with the square's half side, so the reward
                                  // stays beside the box at any scale.
                                  p.Label(p.Rewards(b.reward), c + glm::vec2(h + 4.0f, -10.0f));
                              }
                      },
                      "Resource box (its reward)",
                      [](PixelPainter& p, glm::vec2 c) { SwatchSquare(p, c, kBox); }});
    layers.push_back({"towers",
                      [](const LevelData& l) {
                          for (const StageData& s : l.stages)
                              if (!s.towers.empty()) return true;
                          return false;
                      },
                      [](const Painting& p) {
                          for (const StageData& s : p.level.stages)
                              for (const TowerData& t : s.towers) {
                                  p.Tower(t, kTower);
                                  // The level is written with its sign, as in "tower +2", and
                                  // moved aside by 0.6 units to clear the body's 0.45.
                                  p.Label("tower " + Signed(t.level),
                                          p.At(t.position) + glm::vec2(p.Px(0.6f), 2.0f));
                              }
                      },
                      "Enemy tower, its range and level",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.Ring(c, 8.0f, 2.0f, kTower);
                          p.FillRect(c - 4.0f, c + 4.0f, kTower);
                      }});
    layers.push_back({"playerTowers", [](const LevelData& l) { return !l.playerTowers.empty(); },
                      [](const Painting& p) {
                          // Uses the same shape as the enemy's towers in the spots' blue, and
                          // writes no level beside it.
                          for (const TowerData& t : p.level.playerTowers)
                              p.Tower(t, LevelPicture::SpotColour());
                      },
                      "Player's tower and its range",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.Ring(c, 8.0f, 2.0f, LevelPicture::SpotColour());
                          p.FillRect(c - 4.0f, c + 4.0f, LevelPicture::SpotColour());
                      }});
    // Captured places: a stone plate with the player's flag, the kinds it takes, a line to where sent units
    // stand.
    layers.push_back(
        {"capturedPlaces", [](const LevelData& l) { return !l.capturedPlaces.empty(); },
         [](const Painting& p) {
             for (const CapturedPlaceData& c : p.level.capturedPlaces) {
                 const glm::vec2 at = p.At(c.position);
                 // The dashed line goes first, so the plate painted next covers its near end and
                 // it seems to start at the rim.
                 p.painter.Line(at, p.At(c.standAt), 2.0f, kWhite, 5.0f);
                 p.painter.FillCircle(p.At(c.standAt), 4.0f, kWhite);
                 p.painter.FillCircle(at, p.Px(1.0f) + 2.0f, kInk);
                 p.painter.FillCircle(at, p.Px(1.0f), kRock);
                 // The flag's lower-left corner is the place's centre moved up by 3 pixels. Its
                 // size is in pixels, so it does not shrink with the map.
                 p.painter.FillRect(at - glm::vec2(0.0f, 9.0f), at + glm::vec2(9.0f, -3.0f),
                                    LevelPicture::SpotColour());
                 // The letters run together without spaces: warriors and archers give "takes WA".
                 std::string kinds;
                 for (UnitType k : c.unitsTypes)
                     kinds += KindLetter(k);
                 p.Label("takes " + kinds, at + glm::vec2(0.0f, p.Px(1.0f) + 12.0f), 14.0f, true);
             }
         },
         "Captured place: the kinds it takes, where sent units stand",
         [](PixelPainter& p, glm::vec2 c) {
             p.FillCircle(c, 8.0f, kInk);
             p.FillCircle(c, 6.5f, kRock);
             p.FillRect(c - glm::vec2(0.0f, 7.0f), c + glm::vec2(7.0f, -2.0f), LevelPicture::SpotColour());
         }});
    layers.push_back({"enemyGroups",
                      [](const LevelData& l) {
                          for (const StageData& s : l.stages)
                              if (!s.enemyGroups.empty()) return true;
                          return false;
                      },
                      [](const Painting& p) {
                          for (const StageData& s : p.level.stages)
                              for (const EnemyGroupData& g : s.enemyGroups) {
                                  const auto fighters = EnemyGroupsLevelKind::GroupFighters(g);
                                  // An empty group would divide by zero when its centre is taken
                                  // below, so it is skipped along with its label.
                                  if (fighters.empty()) continue;
                                  // Just the y of top is used, to find the highest fighter on the
                                  // picture; centre first gathers the sum and becomes the mean
                                  // after the loop.
                                  glm::vec2 top(0.0f, 1e9f), centre(0.0f);
                                  for (const auto& [kind, position] : fighters) {
                                      const glm::vec2 c = p.At(position);
                                      p.painter.FillCircle(c, p.Px(0.3f) + 1.5f, kInk);
                                      p.painter.FillCircle(c, p.Px(0.3f), LevelPicture::EnemyColour());
                                      // The white dot is painted over the fighter's own circle, so
                                      // it has to come after it.
                                      if (kind == UnitType::Archer)
                                          p.painter.FillCircle(c, p.Px(0.12f), kWhite);
                                      top.y = std::min(top.y, c.y);
                                      centre += c;
                                  }
                                  centre /= static_cast<float>(fighters.size());
                                  // Centred over the group and 10 pixels above its highest
                                  // fighter's circle, so that the label clears the fighters. It
                                  // reads like "3W 2A lv +1".
                                  p.Label(GroupKinds(g) + " lv " + Signed(g.level),
                                          {centre.x, top.y - p.Px(0.3f) - 10.0f}, 15.0f, true);
                              }
                      },
                      "Enemy group: fighters (white dot: archer), count by kind, level",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.FillCircle(c, 8.0f, kInk);
                          p.FillCircle(c, 6.5f, LevelPicture::EnemyColour());
                      }});
    layers.push_back(
        {"castle", [](const LevelData& l) { return l.hasCastle; },
         [](const Painting& p) {
             const glm::vec2 c = p.At(p.level.castle);
             const float h = p.Px(1.2f);
             p.painter.FillRect(c - h - 2.0f, c + h + 2.0f, kInk);
             p.painter.FillRect(c - h, c + h, LevelPicture::CastleColour());
             // Multiplying the signs by h gives the corners of the square, where the four round
             // towers go. They follow the body, so their rims stay visible on it.
             for (glm::vec2 corner :
                  {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
                 p.painter.FillCircle(c + corner * h, p.Px(0.45f) + 2.0f, kInk);
                 p.painter.FillCircle(c + corner * h, p.Px(0.45f), LevelPicture::CastleColour());
             }
             // Pixel y grows downwards, so this places the name south of the castle, beyond its
             // corner towers.
             p.Label("Castle", c + glm::vec2(0.0f, h + p.Px(0.9f)), 16.0f, true);
         },
         "Enemy castle",
         [](PixelPainter& p, glm::vec2 c) { SwatchSquare(p, c, LevelPicture::CastleColour()); }});
    // Where the camera looks at the start of play and at the level's ends.
    layers.push_back({"camera", [](const LevelData&) { return true; },
                      [](const Painting& p) {
                          // The two marks share one drawing routine and differ in place and name.
                          // The cross reaches 11 pixels out, past the ring's 7, which sets it
                          // apart from other rings.
                          for (const auto& [at, name] : {std::pair{p.level.playerBaseCamera, "base view"},
                                                         std::pair{p.level.finishCamera, "finish view"}}) {
                              const glm::vec2 c = p.At(at);
                              p.painter.Ring(c, 7.0f, 2.0f, kWhite);
                              p.painter.Line(c - glm::vec2(11, 0), c + glm::vec2(11, 0), 2.0f, kWhite);
                              p.painter.Line(c - glm::vec2(0, 11), c + glm::vec2(0, 11), 2.0f, kWhite);
                              p.Label(name, c + glm::vec2(13.0f, -9.0f), 13.0f);
                          }
                      },
                      "Camera marks: the base view after the opening flight, the finish view",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.Ring(c, 7.0f, 2.0f, kWhite);
                          p.Line(c - glm::vec2(10, 0), c + glm::vec2(10, 0), 2.0f, kWhite);
                          p.Line(c - glm::vec2(0, 10), c + glm::vec2(0, 10), 2.0f, kWhite);
                      }});
    // Spots last: the player's side must never hide under anything.
    layers.push_back({"frontLine", [](const LevelData& l) { return !l.frontLine.spots.empty(); },
                      [](const Painting& p) {
                          // Spots that move with the front line do not start where the file places
                          // them, so the computed positions are used, in the order of the spots.
                          const std::vector<glm::vec3> at = LevelPicture::StartSpotPositions(p.level);
                          for (size_t i = 0; i < p.level.frontLine.spots.size(); ++i) {
                              const SpotData& s = p.level.frontLine.spots[i];
                              const glm::vec2 c = p.At(at[i]);
                              // These are half sizes: the spot is drawn as wide as SpotWidth says
                              // and one unit deep.
                              const glm::vec2 h{p.Px(LevelPicture::SpotWidth(p.level, s) * 0.5f), p.Px(0.5f)};
                              p.painter.FillRect(c - h - 2.0f, c + h + 2.0f, kWhite);
                              p.painter.FillRect(c - h, c + h, LevelPicture::SpotColour());
                              std::string units;
                              // Each entry brings its own leading space, so a spot without
                              // starting units is labelled with its bare id.
                              for (const UnitCountData& u : s.startUnits)
                                  units += " " + std::to_string(u.count) + KindLetter(u.kind);
                              p.Label(s.id + units, c + glm::vec2(0.0f, h.y + 12.0f), 14.0f, true);
                          }
                      },
                      "Unit spot where it stands at the start (its starting units)",
                      [](PixelPainter& p, glm::vec2 c) {
                          p.FillRect(c - glm::vec2(12, 7), c + glm::vec2(12, 7), kWhite);
                          p.FillRect(c - glm::vec2(10, 5.5f), c + glm::vec2(10, 5.5f),
                                     LevelPicture::SpotColour());
                      }});
    // Regions: their area in a gold frame, the hubs on them, the price (or "open" for one open at the
    // start).
    layers.push_back(
        {"regions", [](const LevelData& l) { return !l.regions.empty(); },
         [](const Painting& p) {
             for (const RegionData& r : p.level.regions) {
                 // Corner a takes the lowest x and the highest z and b the opposite, because north
                 // is up; the other pairing would turn the rectangle upside down.
                 const glm::vec2 a = p.At({r.areaX.x, 0, r.areaZ.y}), b = p.At({r.areaX.y, 0, r.areaZ.x});
                 p.painter.FillRect(a, b, Faded(kRegionBorder, 0.18f));
                 p.painter.FrameRect(a, b, 3.0f, kRegionBorder);
                 // These hubs are held by their region, not by the level's own list, so the hub
                 // layer does not draw them.
                 for (const HubData& h : r.hubs)
                     for (const glm::vec3& o : h.objects) {
                         const glm::vec2 c = p.At(o);
                         p.painter.FillCircle(c, p.Px(0.5f) + 1.5f, kInk);
                         p.painter.FillCircle(c, p.Px(0.5f), h.kind == "rock" ? kRock : kTree);
                     }
                 // Being open at the start goes before the price, so an open region that also has
                 // a price shows "open". An empty price shows "free".
                 const std::string price = r.openByDefault   ? "open"
                                           : r.price.empty() ? "free"
                                                             : p.Rewards(r.price);
                 p.Label("region " + std::to_string(r.id) + ": " + price, {a.x + 4.0f, a.y + 4.0f}, 14.0f);
             }
         },
         "Region for sale (its price, its hubs)",
         [](PixelPainter& p, glm::vec2 c) {
             p.FillRect(c - glm::vec2(11, 8), c + glm::vec2(11, 8), Faded(kRegionBorder, 0.18f));
             p.FrameRect(c - glm::vec2(11, 8), c + glm::vec2(11, 8), 3.0f, kRegionBorder);
         }});
    // Tutorial steps over everything they point at, numbered in order; the finger's way for a send step.
    layers.push_back({"tutorial", [](const LevelData& l) { return !l.tutorial.empty(); },
                      [](const Painting& p) {
                          // The index counts from 0 and the label from 1, so the first step in the
                          // file is shown as 1.
                          for (size_t i = 0; i < p.level.tutorial.size(); ++i) {
                              const TutorialStepData& t = p.level.tutorial[i];
                              const glm::vec2 c = p.At(t.position);
                              // fingerEnd is read for a send step alone. The line is painted
                              // before the ring and the number, which therefore stay on top of it.
                              if (t.kind == TutorialStepKind::SendUnits)
                                  p.painter.Line(c, p.At(t.fingerEnd), 3.0f, kTutorial, 7.0f);
                              p.painter.Ring(c, 11.0f, 3.0f, kTutorial);
                              p.Label(std::to_string(i + 1), c, 15.0f, true, kTutorial);
                          }
                      },
                      "Tutorial step, in order (a send step's finger way dashed)",
                      [](PixelPainter& p, glm::vec2 c) { p.Ring(c, 8.0f, 3.0f, kTutorial); }});
    // The level's hint: a ring where it points, marked "hint".
    layers.push_back({"hint", [](const LevelData& l) { return !l.goals.hint.empty(); },
                      [](const Painting& p) {
                          const glm::vec2 c = p.At(p.level.goals.hintAt);
                          // At 14 pixels this ring is wider than a tutorial step's 11, so the two
                          // can be told apart at the same point.
                          p.painter.Ring(c, 14.0f, 3.0f, kTutorial);
                          p.Label("hint", c + glm::vec2(18, -8), 14.0f, false, kTutorial);
                      },
                      "What the level's hint points at",
                      [](PixelPainter& p, glm::vec2 c) { p.Ring(c, 9.0f, 3.0f, kTutorial); }});
    // What the second and third stars ask for, written over the castle's end of the map.
    layers.push_back(
        {"stars", [](const LevelData&) { return true; },
         [](const Painting& p) {
             const LevelGoalsData& g = p.level.goals;
             // Without a time of its own the star goes by the level's designedTime. The cast drops
             // fractions of a second.
             const int seconds = static_cast<int>(g.starSeconds > 0 ? g.starSeconds : p.level.designedTime);
             // Seconds below 10 get a leading zero: 125 becomes "2:05".
             const std::string text = "stars: at most " + std::to_string(g.starUnitsLost) + " lost, won in " +
                                      std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
                                      std::to_string(seconds % 60);
             // The lowest x and highest z are the ground's top-left corner on the picture; the
             // text starts 6 pixels inside it.
             p.Label(text, p.At({p.frame.groundMin.x, 0, p.frame.groundMax.y}) + glm::vec2(6, 6), 14.0f);
         },
         "Star rules (fighters lost, time)",
         [](PixelPainter& p, glm::vec2 c) { p.Ring(c, 6.0f, 2.0f, kWhite); }});
    // A new kind of level object joins here under its field's name: when the level has it, how it is
    // drawn, its legend row. The content tests hold every field of the level objects' table to a layer.
    return layers;
}

// Runs after the stages and before the layers, so the faint lines show over the bands but not over
// objects. The numbers stand outside the ground, x below it and z to its left.
void DrawGrid(const Painting& p) {
    const LevelPicture::Frame& f = p.frame;
    const glm::vec4 grid{1.0f, 1.0f, 1.0f, 0.10f};
    TextStyle style;
    style.fontSize = 13.0f;
    style.color = Material::Hex("#DDE6EE");
    const SpriteAtlas* icons = IconAtlas::Default().get();
    // Lines every 2 units, numbered every 4: counted in whole steps, so no step is lost to rounding.
    for (int i = static_cast<int>(std::ceil(f.groundMin.x / 2.0f)); i * 2.0f <= f.groundMax.x; ++i) {
        const float x = static_cast<float>(i) * 2.0f;
        const float px = p.At({x, 0, 0}).x;
        p.painter.Line({px, f.mapTopLeft.y}, {px, p.At({0, 0, f.groundMin.y}).y}, 1.0f, grid);
        // An even i is a multiple of 4 units. This works west of the origin too, as an odd
        // negative i leaves -1, which is not 0.
        if (i % 2 == 0) {
            const std::string t = std::to_string(static_cast<int>(x));
            const glm::vec2 size = p.painter.MeasureText(t, style, icons);
            p.painter.Text(t, {px - size.x * 0.5f, p.At({0, 0, f.groundMin.y}).y + 6.0f}, size + 2.0f, style,
                           icons);
        }
    }
    // The second component of groundMin and groundMax is z, not height.
    for (int i = static_cast<int>(std::ceil(f.groundMin.y / 2.0f)); i * 2.0f <= f.groundMax.y; ++i) {
        const float z = static_cast<float>(i) * 2.0f;
        const float py = p.At({0, 0, z}).y;
        p.painter.Line({f.mapTopLeft.x, py}, {p.At({f.groundMax.x, 0, 0}).x, py}, 1.0f, grid);
        if (i % 2 == 0) {
            const std::string t = std::to_string(static_cast<int>(z));
            const glm::vec2 size = p.painter.MeasureText(t, style, icons);
            // The y works out to half the text's height above the line, so the number is centred
            // on it. Its right end stays 6 pixels left of the map, however many digits it has.
            p.painter.Text(t, {f.mapTopLeft.x - size.x - 6.0f, py + size.y * 0.5f - size.y}, size + 2.0f,
                           style, icons);
        }
    }
}

// The first loop fills the bands and the second draws lines and names. In a single loop, a band
// touching or overlapping an earlier one would paint over that stage's line.
void DrawStages(const Painting& p) {
    for (const StageData& s : p.level.stages) {
        glm::vec2 min, max;
        p.StageBand(s, min, max);
        p.painter.FillRect(min, max, LevelPicture::StageColour(s.number));
    }
    for (const StageData& s : p.level.stages) {
        glm::vec2 min, max;
        p.StageBand(s, min, max);
        // max.y is the band's southern edge, where the stage's own line lies. The name sits just
        // above it, inside the band.
        p.painter.Line({min.x, max.y}, {max.x, max.y}, 3.0f, kStageLine);
        p.Label("Stage " + std::to_string(s.number), {min.x + 6.0f, max.y - 24.0f}, 17.0f);
    }
    // The front line stands on the first stage's line at the start.
    if (!p.level.frontLine.spots.empty()) {
        const std::vector<glm::vec3> at = LevelPicture::StartSpotPositions(p.level);
        // Spots that move with the front line share one z, so it does not matter which of them is
        // taken last. If none moves, the first spot's z stands.
        float z = at.front().z;
        for (size_t i = 0; i < at.size(); ++i)
            if (p.level.frontLine.spots[i].moveWithFrontLine) z = at[i].z;
        const float py = p.At({0, 0, z}).y;
        // Dashed and drawn across the whole ground, even where the first stage is narrower.
        p.painter.Line({p.At({p.frame.groundMin.x, 0, 0}).x, py}, {p.At({p.frame.groundMax.x, 0, 0}).x, py},
                       5.0f, LevelPicture::SpotColour(), 10.0f);
    }
}

// Rows are stacked by y, which moves on by the height of the text just painted. A long entry that
// wraps pushes the following ones down.
void DrawLegend(const Painting& p, const std::vector<Layer>& layers) {
    const float left = static_cast<float>(p.frame.width) - LevelPicture::kLegendWidth;
    p.painter.FillRect({left, 0.0f}, {static_cast<float>(p.frame.width), static_cast<float>(p.frame.height)},
                       kLegendPanel);
    TextStyle style;
    style.fontSize = 15.0f;
    style.wrap = true;
    style.color = Material::Hex("#E8ECF2");
    const SpriteAtlas* icons = IconAtlas::Default().get();
    // Leaves 48 pixels on the left for the swatch and 12 free on the right.
    const float textLeft = left + 48.0f, textWidth = LevelPicture::kLegendWidth - 60.0f;
    float y = 20.0f;
    TextStyle heading = style;
    heading.fontSize = 20.0f;
    heading.bold = true;
    y += p.painter.Text("Legend", {left + 16.0f, y}, {textWidth, 40.0f}, heading, icons).y + 14.0f;
    // Captures y by reference, so each call both paints at the current height and advances it; the
    // order of the calls is the order of the rows.
    auto row = [&](const std::string& text, const std::function<void(PixelPainter&, glm::vec2)>& swatch) {
        const glm::vec2 size = p.painter.Text(text, {textLeft, y}, {textWidth, 200.0f}, style, icons);
        // Rows of plain explanation pass nullptr, which makes an empty function, and calling that
        // would throw.
        if (swatch) swatch(p.painter, {left + 26.0f, y + 10.0f});
        // A one-line text can be lower than its swatch, so a row takes at least 20 pixels, plus a
        // gap of 10.
        y += std::max(size.y, 20.0f) + 10.0f;
    };
    for (const StageData& s : p.level.stages) {
        int fighters = 0;
        // Counts through GroupFighters, as the map does, so the total covers the fighters that are
        // actually drawn.
        for (const EnemyGroupData& g : s.enemyGroups)
            fighters += static_cast<int>(EnemyGroupsLevelKind::GroupFighters(g).size());
        std::ostringstream text;
        text << "Stage " << s.number << ": " << s.enemyGroups.size() << " group"
             << (s.enemyGroups.size() == 1 ? "" : "s") << " (" << fighters << " fighters), "
             << s.towers.size() << " tower" << (s.towers.size() == 1 ? "" : "s") << ", " << s.boxes.size()
             << " box" << (s.boxes.size() == 1 ? "" : "es");
        const glm::vec4 colour = LevelPicture::StageColour(s.number);
        row(text.str(), [colour](PixelPainter& painter, glm::vec2 c) { SwatchSquare(painter, c, colour); });
    }
    row("Stage line; dashed: the front line at the start", [](PixelPainter& painter, glm::vec2 c) {
        painter.Line(c - glm::vec2(11, 0), c + glm::vec2(11, 0), 3.0f, kStageLine);
    });
    // The last layer painted lies on top of the map, so walking backwards lists the topmost kind
    // first. Layers the level does not use get no row.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->present(p.level)) row(it->legend, it->swatch);
    y += 8.0f;
    row("Kinds: W warrior, A archer, K armoured knight, H heavy knight, S spear warrior; lv: levels above "
        "the player's",
        nullptr);
    row("Grid: 2 map units; numbers: x and z", nullptr);
}

}  // namespace

// Gives the file's fields that the picture covers, including those inside stages, such as "boxes"
// and "towers". It asks the same Layers() that Draw uses, so a new layer shows up here by itself.
std::vector<std::string> LevelPicture::DrawnKeys() {
    // The ground and the stages are the picture's base; every other field is a layer.
    std::vector<std::string> keys{"ground", "stages"};
    for (const Layer& layer : Layers())
        keys.emplace_back(layer.key);
    return keys;
}

// x counts from the west edge and y down from the north edge. With the ground from x -10 and up to
// z 40, at 10 pixels a unit, the point x 0, z 30 lies 100 pixels right of and 100 below the map's
// corner.
glm::vec2 LevelPicture::Frame::Pixel(glm::vec3 world) const {
    return {mapTopLeft.x + (world.x - groundMin.x) * scale, mapTopLeft.y + (groundMax.y - world.z) * scale};
}

LevelPicture::Frame LevelPicture::FrameFor(const LevelData& level) {
    Frame f;
    // Taking the lower and higher value of each pair puts swapped edges in order, so a level with
    // a broken ground can still be drawn.
    f.groundMin = {std::min(level.groundX.x, level.groundX.y), std::min(level.groundZ.x, level.groundZ.y)};
    f.groundMax = {std::max(level.groundX.x, level.groundX.y), std::max(level.groundZ.x, level.groundZ.y)};
    // The format bounds the ground; a picture stays within a size any viewer opens.
    const glm::vec2 size = glm::clamp(f.groundMax - f.groundMin, glm::vec2(1.0f), glm::vec2(1000.0f));
    // The longer side gets at most 2400 pixels: 1000 units allow 2.4 pixels a unit. The clamp
    // above keeps the size at 1 or more, so an empty ground does not divide by zero.
    f.scale = std::min(kPixelsPerUnit, 2400.0f / std::max(size.x, size.y));
    f.mapTopLeft = {kMargin, kTitleHeight + kMargin * 0.5f};
    f.width = static_cast<int>(std::ceil(kMargin * 2.0f + size.x * f.scale + kLegendWidth));
    // The height does not drop below 700 pixels, however shallow the ground is, as the legend's
    // column runs down the full height.
    f.height =
        static_cast<int>(std::ceil(std::max(kTitleHeight + kMargin * 1.5f + size.y * f.scale, 700.0f)));
    return f;
}

float LevelPicture::SpotWidth(const LevelData& level, const SpotData& spot) {
    // The number of places depends on how many of the spot's buildings stand at the start, so just
    // those are counted.
    int built = 0;
    for (const BuildingData& b : level.buildings)
        if (b.spot == spot.id && b.builtByDefault) ++built;
    int places = 4;
    // If two rows name the same number of buildings, the later one wins. With no matching row the
    // count stays at 4.
    for (const SpotPlacesData& row : spot.places)
        if (row.buildings == built) places = row.places;
    places = std::clamp(places, 2, 12);
    // Places beyond four do not widen the spot: 2 places give 1.6 units, 4 give 2.8, and 12 give
    // 2.8 as well.
    return static_cast<float>(std::min(places, 4)) * 0.6f + 0.4f;
}

// Returns one position per spot in the order of frontLine.spots, which callers index side by side.
// Spots that do not move keep the position from the file.
std::vector<glm::vec3> LevelPicture::StartSpotPositions(const LevelData& level) {
    const FrontLineData& line = level.frontLine;
    std::vector<glm::vec3> at;
    for (const SpotData& s : line.spots)
        at.push_back(s.position);
    // The line starts on stage 1's line (the first stage's when none is numbered 1; the origin without
    // stages), the spots that move with it side by side along x from its middle.
    glm::vec3 centre(0.0f);
    if (!level.stages.empty()) {
        const StageData* first = &level.stages.front();
        for (const StageData& s : level.stages)
            if (s.number == 1) {
                first = &s;
                break;
            }
        // The line's object spans the stage's band: across the whole ground it stands in the middle.
        centre = {first->width > 0.0f ? first->line.x : (level.groundX.x + level.groundX.y) * 0.5f, 0.0f,
                  first->line.z};
    }
    // Each moving spot counts its width plus one full gap, so the row has half a gap to spare at
    // either end.
    float total = 0.0f;
    for (const SpotData& s : line.spots)
        if (s.moveWithFrontLine) total += SpotWidth(level, s) + line.distanceBetweenSpots;
    float x = centre.x - total * 0.5f;
    bool first = true;
    for (size_t i = 0; i < line.spots.size(); ++i) {
        if (!line.spots[i].moveWithFrontLine) continue;
        const float w = SpotWidth(level, line.spots[i]);
        // x is the right edge of the previous spot. The first spot takes the half gap, later ones
        // a full gap, then half a width to reach the centre. Two spots 2.8 wide with a gap of 1
        // around x 0 total 7.6: x starts at -3.8, and the centres fall at -1.9 and 1.9.
        x += (first ? line.distanceBetweenSpots * 0.5f : line.distanceBetweenSpots) + w * 0.5f;
        first = false;
        // Takes the line's z and the row's x but keeps the spot's own height.
        at[i] = {x, line.spots[i].position.y, centre.z};
        x += w * 0.5f;
    }
    return at;
}

// The frame comes first, because it sizes the picture and later positions depend on it. Painting
// just points to the frame and painter, so both have to stay in place until the last drawing call.
PixelPainter LevelPicture::Draw(const LevelData& level, const Options& options) {
    const Frame frame = FrameFor(level);
    PixelPainter painter(frame.width, frame.height, WaterColour());
    const Painting p{level, options, frame, painter};
    // From the north-west corner to the south-east one, which are top-left and bottom-right on the
    // picture. What lies outside keeps the water colour the painter started with.
    painter.FillRect(p.At({frame.groundMin.x, 0, frame.groundMax.y}),
                     p.At({frame.groundMax.x, 0, frame.groundMin.y}), GroundColour());
    DrawStages(p);
    DrawGrid(p);
    const std::vector<Layer> layers = Layers();
    // The test is required, not just quicker: the hex layer reads an optional that may be empty.
    for (const Layer& layer : layers)
        if (layer.present(level)) layer.draw(p);
    TextStyle title;
    title.fontSize = 24.0f;
    title.bold = true;
    title.outline = true;
    // An empty title falls back to the scene's name. The box ends where the legend begins.
    painter.Text(options.title.empty() ? level.sceneName : options.title, {kMargin, 14.0f},
                 {static_cast<float>(frame.width) - kLegendWidth - kMargin, 40.0f}, title,
                 IconAtlas::Default().get());
    // Painted last, so its panel covers labels that run off the map's right side.
    DrawLegend(p, layers);
    return painter;
}

glm::vec4 LevelPicture::StageColour(int stageNumber) {
    // Pale, so that the red enemies and the blue spots stand out on every one of them.
    static const glm::vec4 kTurns[] = {Material::Hex("#F3D98B"), Material::Hex("#F2B8A0"),
                                       Material::Hex("#CDB8F0"), Material::Hex("#A8DCD1"),
                                       Material::Hex("#F5C2DA"), Material::Hex("#D9E3A0")};
    constexpr long long n = static_cast<long long>(std::size(kTurns));
    // Stage 1 takes the first colour and stage 7 the first again. Adding n before the second
    // remainder keeps the index from going negative: stage 0 gives (-1 + 6) % 6 = 5. The wide type
    // keeps the subtraction from overflowing for the lowest int.
    return kTurns[static_cast<size_t>(((static_cast<long long>(stageNumber) - 1) % n + n) % n)];
}

glm::vec4 LevelPicture::GroundColour() {
    return Material::Hex("#7CB96B");
}

glm::vec4 LevelPicture::WaterColour() {
    return Material::Hex("#4F93C9");
}

// Stands for the player's side throughout: spots, the player's towers, the flags of captured
// places and the hex tiles of owner 1. Changing it recolours them together.
glm::vec4 LevelPicture::SpotColour() {
    return Material::Hex("#3D7BE0");
}

// Used for enemy fighters and for hex tiles whose owner is neither 0 nor 1; towers and the castle
// have darker colours of their own.
glm::vec4 LevelPicture::EnemyColour() {
    return Material::Hex("#E0603D");
}

glm::vec4 LevelPicture::CastleColour() {
    return Material::Hex("#6B2A20");
}

}  // namespace fl
