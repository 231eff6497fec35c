/*
 * Builds the parameter lists for level and tutorial events and hands them to the shared analytics
 * client, keeping no state here. The level start and finish events take their common part from one
 * helper, so both describe a level with the same keys, and the finish event then adds its own. The
 * string helpers are separate and never touch the client: name processing walks the bytes, decodes
 * a two-byte UTF-8 character, maps it to lower case and encodes it again.
 */
#include "game/core/services/AnalyticsEvents.h"

#include <cstdint>
#include <vector>

#include "engine/platform/AnalyticsClient.h"

namespace fl {

namespace {

// The string literals are the same for every level. The level_random flag is derived from the
// loop: loop 1 reports false, loop 2 and above true.
std::vector<AnalyticsParameter> LevelParameters(int levelNumber, const std::string& levelName, int levelCount,
                                                int levelLoop) {
    return {
        {"level_number", static_cast<int32_t>(levelNumber)},
        {"level_name", levelName},
        {"level_count", static_cast<int32_t>(levelCount)},
        {"level_diff", std::string("medium")},
        {"level_loop", static_cast<int32_t>(levelLoop)},
        {"level_random", levelLoop > 1},
        {"level_type", std::string("normal")},
        {"game_mode", std::string("classic")},
    };
}

// The lower-case partner of a code point in the alphabets level names are written in (ASCII, Latin-1,
// Greek, Cyrillic); everything else stays as it is. No locale is consulted.
char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    // 0xD7 is the multiplication sign, which has no case although it sits among the capitals.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // 0x3A2 is an unassigned gap in the Greek capitals, so it must not be shifted.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // These Cyrillic capitals lie 0x50 below their partners, not 0x20: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {  // Lower only maps two-byte code points onto two-byte code points
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void AnalyticsEvents::SendLevelStartEvent(int levelNumber, const std::string& levelName, int levelCount,
                                          int levelLoop) {
    AnalyticsClient& client = AnalyticsClient::Instance();
    client.Report("level_start", LevelParameters(levelNumber, levelName, levelCount, levelLoop));
    client.SendNow();
}

void AnalyticsEvents::SendLevelEndEvent(int levelNumber, const std::string& levelName, int levelCount,
                                        int levelLoop, int time) {
    std::vector<AnalyticsParameter> parameters =
        LevelParameters(levelNumber, levelName, levelCount, levelLoop);
    parameters.push_back({"result", std::string("win")});
    parameters.push_back({"time", static_cast<int32_t>(time)});
    parameters.push_back({"progress", int32_t{100}});
    AnalyticsClient& client = AnalyticsClient::Instance();
    client.Report("level_finish", std::move(parameters));
    client.SendNow();
}

void AnalyticsEvents::SendTutorialStage(int stage) {
    AnalyticsClient::Instance().Report("tutorial", {{"stepNumber", static_cast<int32_t>(stage)},
                                                    {"step", "stage_" + std::to_string(stage)}});
}

std::string AnalyticsEvents::GetLevelResult(LevelResult levelResult) {
    switch (levelResult) {
        case LevelResult::Win:
            return "win";
        case LevelResult::Lose:
            return "lose";
        case LevelResult::Restart:
            return "restart";
        case LevelResult::ReturnToMenu:
            return "return_to_menu";
        case LevelResult::SkipLevel:
            return "skip_level";
    }
    // Reached only by a value outside the cases above, which then reads as a win.
    return "win";
}

std::string AnalyticsEvents::ProcessString(std::string_view levelName) {
    std::string out;
    // Each branch below writes as many bytes as it consumes, so the input size is also the output
    // size.
    out.reserve(levelName.size());
    for (size_t i = 0; i < levelName.size(); ++i) {
        const auto byte = static_cast<unsigned char>(levelName[i]);
        if (byte == ' ') {
            out += '_';
        } else if (byte < 0x80) {
            out += static_cast<char>(Lower(byte));
        } else if (byte >= 0xC2 && byte < 0xE0 && i + 1 < levelName.size() &&
                   (static_cast<unsigned char>(levelName[i + 1]) & 0xC0) == 0x80) {
            // The bytes C3 89 give (3 << 6) | 9 = 0xC9, which Lower turns into 0xE9, written back
            // as C3 A9.
            const char32_t c = (static_cast<char32_t>(byte & 0x1F) << 6) |
                               (static_cast<unsigned char>(levelName[i + 1]) & 0x3F);
            AppendUtf8(out, Lower(c));
            // The continuation byte is already consumed; without this step it would be appended
            // again as a stray byte.
            ++i;
        } else {
            out += static_cast<char>(byte);  // longer sequences and stray bytes pass through untouched
        }
    }
    return out;
}

}  // namespace fl
