#pragma once
#include <cstdint>
#include <random>

namespace fl {

// The run's seeded random source (one per engine; --seed sets it) so that headless runs repeat.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed), seed_(seed) {}

    static Random& Shared();  // the current engine's source

    void Reseed(uint64_t seed) {
        gen_.seed(seed);
        seed_ = seed;
    }
    uint64_t Seed() const { return seed_; }
    // [min, max) for integers; a range with max <= min answers min.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    float Range(float minInclusive, float maxInclusive);
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Generator() { return gen_; }

  private:
    std::mt19937_64 gen_;
    uint64_t seed_;
};

}  // namespace fl
