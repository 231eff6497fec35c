/*
 * Draws the game's icon from simple shapes and writes it to a PNG file. Run reads the arguments
 * and passes the size and the mask choice to Draw, which paints from back to front and returns the
 * encoded bytes. An empty result means a refused size, and Run uses the same sign for a missing
 * file name, so one test covers both before a file is opened. Lengths are fractions of the size,
 * which keeps the proportions alike at every size.
 */
#include "app/IconCommand.h"

#include <cstdio>
#include <fstream>
#include <glm/glm.hpp>

#include "engine/ui/PixelPainter.h"

namespace fl {

namespace {
const glm::vec4 kNight{0.17f, 0.29f, 0.44f, 1.0f};   // the page's and the map's dark blue
const glm::vec4 kRim{0.95f, 0.91f, 0.82f, 1.0f};     // parchment
const glm::vec4 kPlayer{0.24f, 0.50f, 0.84f, 1.0f};  // the player's roofs and tabards
// Painted over the right half of the shield to shade it.
const glm::vec4 kPlayerDark{0.16f, 0.36f, 0.66f, 1.0f};
const glm::vec4 kSteel{0.86f, 0.88f, 0.92f, 1.0f};
const glm::vec4 kGold{0.91f, 0.72f, 0.29f, 1.0f};
const glm::vec4 kEnemy{0.89f, 0.42f, 0.20f, 1.0f};  // the enemy's banner

// A shield's outline in a unit box (y down), from its top corners round to its point.
std::vector<glm::vec2> Shield(glm::vec2 centre, float half, float grow) {
    // Scaled by half + grow about the centre, so a positive grow gives a larger outline for the
    // rim. At 100 px without a mask half is 27 and the rim's grow 5: the top edge moves from 27 to
    // 32 above the centre and the point from 31.05 to 36.8 below it.
    const std::vector<glm::vec2> unit = {{-1.0f, -1.0f}, {1.0f, -1.0f},   {1.0f, 0.15f}, {0.72f, 0.62f},
                                         {0.0f, 1.15f},  {-0.72f, 0.62f}, {-1.0f, 0.15f}};
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : unit)
        out.push_back(centre + p * (half + grow));
    return out;
}
}  // namespace

std::string IconCommand::Usage() {
    return "Usage: frontline icon --size N [--maskable] --out FILE.png   draw the game's icon (16 to 2048 "
           "px)\n";
}

std::vector<unsigned char> IconCommand::Draw(int size, bool maskable) {
    // Refused sizes return before any painting; 0, which Run uses for unreadable numbers, falls
    // under this too.
    if (size < 16 || size > 2048) return {};
    const float s = static_cast<float>(size);
    // Starts fully transparent, so what the rounded square leaves uncovered stays see-through. The
    // maskable icon covers the whole square instead.
    PixelPainter painter(size, size, glm::vec4(0.0f));
    if (maskable) {
        painter.FillRect({0.0f, 0.0f}, {s, s}, kNight);
    } else {
        // A rounded square: the middle cross and a disc in each corner.
        const float r = 0.18f * s;
        // The two bars overlap in a cross and leave four r by r corners open, 18 px each at size
        // 100; the discs round those off.
        painter.FillRect({r, 0.0f}, {s - r, s}, kNight);
        painter.FillRect({0.0f, r}, {s, s - r}, kNight);
        for (glm::vec2 c :
             {glm::vec2(r, r), glm::vec2(s - r, r), glm::vec2(r, s - r), glm::vec2(s - r, s - r)})
            painter.FillCircle(c, r, kNight);
    }
    // The picture stays inside the part a mask keeps (the middle 80 %) when there is a mask.
    const float k = maskable ? 0.8f : 1.0f;
    // Only lengths are multiplied by k, not this point, so the masked picture shrinks towards it.
    const glm::vec2 centre{0.5f * s, 0.52f * s};
    const float half = 0.27f * s * k;
    // The enemy's banner behind the shield, on its pole.
    const glm::vec2 pole{centre.x + 0.37f * s * k, centre.y - 0.41f * s * k};
    painter.Line(pole, pole + glm::vec2(0.0f, 0.36f * s * k), 0.022f * s * k, kRim);
    painter.FillPolygon(
        {pole, pole + glm::vec2(-0.17f, 0.055f) * s * k, pole + glm::vec2(0.0f, 0.11f) * s * k}, kEnemy);
    // The larger outline goes first and the face on top, which leaves the difference showing as a
    // rim. In the other order the rim would hide the face.
    painter.FillPolygon(Shield(centre, half, 0.05f * s * k), kRim);
    painter.FillPolygon(Shield(centre, half, 0.0f), kPlayer);
    // These points repeat the right side of the outline in Shield, cut at the middle line, so a
    // change to one shape needs the same change in the other.
    painter.FillPolygon(
        {centre + glm::vec2(0.0f, -half), centre + glm::vec2(half, -half),
         centre + glm::vec2(half, 0.15f * half), centre + glm::vec2(0.72f * half, 0.62f * half),
         centre + glm::vec2(0.0f, 1.15f * half)},
        kPlayerDark);
    // The sword across it: blade, guard, grip and pommel.
    const glm::vec2 tip = centre + glm::vec2(0.0f, -0.36f * s * k);
    // At 100 px without a mask the tip lies 36 px above the centre, 4 beyond the rim's top edge,
    // and the guard 20 below the centre.
    const glm::vec2 guard = centre + glm::vec2(0.0f, 0.2f * s * k);
    painter.Line(tip, guard, 0.06f * s * k, kSteel);
    painter.Line(guard + glm::vec2(-0.13f * s * k, 0.0f), guard + glm::vec2(0.13f * s * k, 0.0f),
                 0.045f * s * k, kGold);
    painter.Line(guard, guard + glm::vec2(0.0f, 0.12f * s * k), 0.035f * s * k, kGold);
    painter.FillCircle(guard + glm::vec2(0.0f, 0.14f * s * k), 0.035f * s * k, kGold);
    return painter.EncodePng();
}

int IconCommand::Run(const std::vector<std::string>& args) {
    int size = 0;
    bool maskable = false;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s", Usage().c_str());
            return 0;
        } else if (a == "--maskable") {
            maskable = true;
        } else if ((a == "--size" || a == "--out") && i + 1 < args.size()) {
            // The condition has already checked that a value follows; an option at the end of the
            // list falls to the last branch and is reported there.
            const std::string& v = args[++i];
            if (a == "--out") {
                out = v;
                continue;
            }
            try {
                size_t used = 0;
                size = std::stoi(v, &used);
                // "64px" stops at used = 2 and counts as no size. The 0 also stands for a missing
                // --size, and all these cases end in the same message below.
                if (used != v.size()) size = 0;
            } catch (...) {
                size = 0;
            }
        } else {
            std::fprintf(stderr, "frontline icon: unknown or incomplete argument '%s'\n%s", a.c_str(),
                         Usage().c_str());
            return 2;
        }
    }
    // Without a file name nothing is drawn.
    const std::vector<unsigned char> png = out.empty() ? std::vector<unsigned char>{} : Draw(size, maskable);
    if (png.empty()) {
        std::fprintf(stderr, "frontline icon: needs --size from 16 to 2048 and --out FILE.png\n%s",
                     Usage().c_str());
        return 2;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes before the state is tested, so the one test below catches
    // a failed open, write or flush.
    file.close();
    if (!file) {
        std::fprintf(stderr, "frontline icon: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace fl
