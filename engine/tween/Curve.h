#pragma once
#include <vector>

namespace fl {

// One key of a curve: value at a time, with the slopes on its left (in) and right (out).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A designer curve of one variable: keys joined by cubic Hermite segments through their tangents, or by
// straight lines. Outside its keys it holds the first or last value; with no keys it answers 0.
class Curve {
  public:
    enum class Interpolation { Smooth, Linear };

    Curve() = default;
    // Keys are sorted by time; keys with a non-finite time or value are dropped, non-finite tangents read 0.
    explicit Curve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Smooth);

    // From (0, 0) to (1, 1): a straight line, and a smooth start and stop.
    static Curve Linear01();
    static Curve EaseInOut01();

    void AddKey(Keyframe key);
    // Sets every key's tangents to the slope between its neighbours (one-sided at the ends), so a curve given
    // as bare points comes out smooth.
    void SmoothTangents();

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    Interpolation GetInterpolation() const { return interpolation_; }

  private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Smooth;
};

}  // namespace fl
