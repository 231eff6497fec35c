#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

namespace fl {

// Appends events as JSON lines to a file, by default analytics.jsonl in the current data folder:
//   {"event":"level_start","time":"2026-05-01T10:00:00.000Z","params":{"level_number":1,...}}
// A write that fails part way is cut back off the file, so a retry never leaves a broken line. Past
// kMaxFileBytes the file is moved to analytics.jsonl.1 (the one before it goes) and a new one begun.
class AnalyticsFileSink {
  public:
    AnalyticsFileSink() = default;  // follows DataFolder::Path() at each write
    explicit AnalyticsFileSink(std::filesystem::path file) : file_(std::move(file)) {}

    bool operator()(const std::vector<AnalyticsEvent>& events) const;
    static std::string Line(const AnalyticsEvent& event);
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;

  private:
    std::filesystem::path file_;
};

}  // namespace fl
