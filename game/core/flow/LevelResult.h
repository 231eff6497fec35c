#pragma once

namespace fl {

// How a level ended, as the analytics texts name it (AnalyticsEvents::GetLevelResult).
enum class LevelResult { Win = 0, Lose = 1, Restart = 2, ReturnToMenu = 3, SkipLevel = 4 };

}  // namespace fl
