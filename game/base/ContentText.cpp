/*
 * Turns one file read into either the whole text or nullopt with one entry in the report, so a
 * caller has only to test the result.
 */
#include "game/base/ContentText.h"

#include "engine/platform/RegularFile.h"

namespace fl {

std::optional<std::string> ContentText::Read(const std::filesystem::path& file, uintmax_t maxBytes,
                                             ContentReport& report, const std::string& missing) {
    std::string text;
    const RegularFile::Result read = RegularFile::Read(file, text, maxBytes);
    switch (read.failure) {
        case RegularFile::Failure::None:
            return text;
        case RegularFile::Failure::Missing:
            // The place stays empty, as the fault concerns the file and no spot in it.
            report.Add(file.string(), "", missing);
            break;
        case RegularFile::Failure::TooLarge:
            report.Add(
                file.string(), "",
                "larger than the " + std::to_string(maxBytes) + " bytes a content file may have; not read");
            break;
        // Other failures carry their own reason in `why`.
        default:
            report.Add(file.string(), "", read.why + "; not read");
            break;
    }
    return std::nullopt;
}

}  // namespace fl
