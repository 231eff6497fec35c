#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace fl {

class EventCounter;

// The JSON summary of a run, read from the current engine at its end:
//   level      {index, number, scene}: the save's level index and number (null before the save is
//              read) and the newest loaded level scene (null when none is loaded)
//   stage, progress, units: from RunReportProvider components (null when no provider answers);
//              units is {side: {kind: count}}
//   levelStatistics  {won, seconds, enemiesDefeated, unitsLost, gathered: {resource: amount}} of the
//              level being played (null before a level starts), from a RunReportProvider
//   resources  [{id, name, amount}] from the save, name from the resource kinds when known
//   events     {name: count} of every event raised while the counter lived
//   frames, seed
//   frameTime  (windowed runs only, added by the caller) {frames, meanMs, p95Ms, worstMs, draws,
//              vertices}: the one part that depends on the machine
// Keys are sorted and nothing depends on the clock or the machine, so the same seed and the same
// touches give the same bytes.
class RunReport {
  public:
    static nlohmann::json Build(uint64_t seed, const EventCounter& events);
    static std::string Text(const nlohmann::json& report);  // indented, ending in a newline
    // Replaces the file whole; false with `error` set when it cannot.
    static bool Write(const std::filesystem::path& file, const nlohmann::json& report, std::string& error);
};

}  // namespace fl
