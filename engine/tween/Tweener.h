/*
 * Turns loop progress into a value. Startup reads the start through the getter and fixes the end
 * and, for a shake, its points; Render then computes the value afresh from these and passes it to
 * the setter. No result builds on the one before, so rounding errors do not pile up, but Startup
 * must have run first. The factories choose a shape and store its parameters, and Render switches
 * on that shape.
 */
#pragma once
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenShapes.h"

namespace fl {

// A tween of one value read and written through a getter and a setter (float, vec2, vec3 or vec4), so any
// module's property can be tweened without this one knowing it. Besides going to an end value it can jump
// there (vec2/vec3: hops in y), or punch or shake around the start and come back to it.
template <class T>
class Tweener final : public TweenBase {
    // Offset treats whatever is not float, vec2 or vec3 as a vec4, so a type added here needs a
    // branch there too.
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                      std::is_same_v<T, glm::vec4>,
                  "tweened values are float, vec2, vec3 or vec4");

  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Goes to `end` (relative: start + end).
    Tweener(Getter getter, Setter setter, T end, float duration)
        : TweenBase(duration), getter_(std::move(getter)), setter_(std::move(setter)), change_(end) {}

    static std::unique_ptr<Tweener> Jump(Getter getter, Setter setter, T end, float power, int jumps,
                                         float duration) {
        // Tweener<float> itself still compiles, since a static member of a template is
        // instantiated only when it is used.
        static_assert(!std::is_same_v<T, float>, "a jump needs a y to hop in");
        auto t = std::make_unique<Tweener>(std::move(getter), std::move(setter), end, duration);
        t->shape_ = Shape::Jump;
        // A NaN or infinite power becomes a flat hop: the value still travels to its end, without
        // any height.
        t->power_ = std::isfinite(power) ? power : 0.0f;
        // Zero or negative jumps count as one hop.
        t->count_ = std::max(1, jumps);
        return t;
    }
    static std::unique_ptr<Tweener> Punch(Getter getter, Setter setter, const glm::vec3& punch,
                                          float duration, int vibrato, float elasticity) {
        auto t = std::make_unique<Tweener>(std::move(getter), std::move(setter), T{}, duration);
        t->shape_ = Shape::Punch;
        t->strength_ = punch;
        t->count_ = vibrato;
        t->elasticity_ = elasticity;
        t->SetEase(Ease::Linear);  // the swing is the motion; an ease would only squash it
        return t;
    }
    static std::unique_ptr<Tweener> Shake(Getter getter, Setter setter, const glm::vec3& strength,
                                          float duration, int vibrato, float randomness, bool fadeOut) {
        auto t = std::make_unique<Tweener>(std::move(getter), std::move(setter), T{}, duration);
        t->shape_ = Shape::Shake;
        t->strength_ = strength;
        // The number of segments is fixed here from the duration in seconds and the points per
        // second; Startup later makes that many segments.
        t->count_ = TweenShapes::ShakeSegments(duration, vibrato);
        t->randomness_ = randomness;
        t->fadeOut_ = fadeOut;
        t->SetEase(Ease::Linear);
        return t;
    }

    void SetSnapping(bool snapping) { snapping_ = snapping; }

  protected:
    // The start is read here and not in the constructor, so the tween leaves from the value found
    // when it starts. With a start of 3 and a change_ of 2, a relative tween ends at 5 and any
    // other at 2. Shake points are drawn once, so the same progress gives the same offset.
    void Startup() override {
        start_ = getter_();
        end_ = Relative() ? start_ + change_ : change_;
        if (shape_ == Shape::Shake)
            points_ = TweenShapes::ShakePoints(strength_, count_, randomness_, fadeOut_, Random::Shared());
    }

    void Render(int64_t loop, double position, bool) override {
        const float e = Progress(loop, position);
        T value = start_;
        switch (shape_) {
            case Shape::To:
                value = start_ + (end_ - start_) * e;
                break;
            // Travel follows the eased progress but height follows the raw one, so the hops keep
            // equal times whatever the ease: two jumps touch down at raw progress 0.5.
            case Shape::Jump:
                value = start_ + (end_ - start_) * e;
                if constexpr (!std::is_same_v<T, float>)
                    value.y += power_ * TweenShapes::JumpHeight(RawProgress(loop, position), count_);
                break;
            case Shape::Punch:
                value = start_ + Offset(TweenShapes::PunchOffset(strength_, e, count_, elasticity_));
                break;
            case Shape::Shake:
                value = start_ + Offset(TweenShapes::ShakeAt(points_, e));
                break;
        }
        // Shifts the whole path by Increment(loop) times the change: from 2 to 5 with an increment
        // of 2 adds 6. Punch and shake must stay out, because their change_ is zero and a
        // non-relative end_ is then zero as well, so the sum would pull them off their start.
        if (shape_ == Shape::To || shape_ == Shape::Jump)
            value += (end_ - start_) * static_cast<float>(Increment(loop));
        // Only the written value is rounded; start_ and end_ keep their fractions. An end of 2.4
        // therefore comes to rest on 2.
        if (snapping_) value = Round(value);
        setter_(value);
    }

  private:
    enum class Shape { To, Jump, Punch, Shake };

    // Fits a three-axis offset to T: a float takes x, a vec2 drops z, and a vec4 leaves w alone,
    // so shaking an RGBA colour does not change its alpha.
    static T Offset(const glm::vec3& o) {
        if constexpr (std::is_same_v<T, float>) {
            return o.x;
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return glm::vec2(o);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return o;
        } else {
            return glm::vec4(o, 0.0f);
        }
    }
    static T Round(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return std::round(v);
        } else {
            return glm::round(v);
        }
    }

    Getter getter_;
    Setter setter_;
    Shape shape_ = Shape::To;
    // The end value as given: a destination, or a distance from the start when the tween is
    // relative.
    T change_;
    T start_{};
    T end_{};
    bool snapping_ = false;
    float power_ = 0.0f;
    int count_ = 1;  // jumps, punch swings or shake segments
    glm::vec3 strength_{0.0f};
    float elasticity_ = 1.0f;
    float randomness_ = 90.0f;
    bool fadeOut_ = true;
    std::vector<glm::vec3> points_;
};

}  // namespace fl
