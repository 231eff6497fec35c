#pragma once
#include <optional>
#include <string_view>

namespace fl {

// The standard easing curves. Every one maps 0 to 0 and 1 to 1; back and elastic leave [0, 1] in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
  public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Progress t is clamped to [0, 1] (NaN counts as 0); overshoot only shapes the back family.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

    // "OutBack", "inOutQuad"… (case-insensitive), so content files can name an ease.
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

}  // namespace fl
