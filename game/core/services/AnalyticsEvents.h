#pragma once
#include <string>
#include <string_view>

#include "game/core/flow/LevelResult.h"

namespace fl {

// The game's analytics events on the platform's analytics client. Level starts and finishes are sent
// at once; tutorial steps wait for the client's own batching.
class AnalyticsEvents {
  public:
    static void SendLevelStartEvent(int levelNumber, const std::string& levelName, int levelCount,
                                    int levelLoop);
    static void SendLevelEndEvent(int levelNumber, const std::string& levelName, int levelCount,
                                  int levelLoop, int time);
    static void SendTutorialStage(int stage);

    // For callers that want the service's spellings; the events above send "win" and names as they are.
    static std::string GetLevelResult(LevelResult levelResult);
    // Spaces become underscores, then letters are lower-cased the same way on every device.
    static std::string ProcessString(std::string_view levelName);
};

}  // namespace fl
