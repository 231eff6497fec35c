/*
 * Turns reported problems into text lines, kept in the order added and logged on request.
 */
#include "game/base/ContentReport.h"

#include "engine/core/Log.h"

namespace fl {

// An empty place is left out along with its colon.
void ContentReport::Add(const std::string& file, const std::string& place, const std::string& problem) {
    problems_.push_back(file + (place.empty() ? "" : ": " + place) + ": " + problem);
}

void ContentReport::Log() const {
    for (auto& p : problems_)
        fl::Log::Error(p);
}

void ContentReport::Merge(const ContentReport& other) {
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

}  // namespace fl
