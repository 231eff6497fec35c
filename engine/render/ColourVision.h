#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace fl {

// How a picture looks to a player with one of the three common colour-vision deficiencies (the full,
// dichromat form: the simulation of Machado, Oliveira and Fernandes, 2009, in linear RGB), and how far
// apart two colours are to the eye (CIE 1976 ΔE in L*a*b*; about 2 is a just-noticeable step, over 20
// reads as a different colour).
class ColourVision {
  public:
    enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
    static constexpr Deficiency kAll[] = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                          Deficiency::Tritanopia};

    // Accepts "protanopia", "deuteranopia", "tritanopia" (or their first five letters).
    static std::optional<Deficiency> Parse(std::string_view name);
    static const char* Name(Deficiency deficiency);

    // Colours are sRGB, 0..1.
    static glm::vec3 Simulate(const glm::vec3& srgb, Deficiency deficiency);
    static glm::vec3 Lab(const glm::vec3& srgb);
    static float DeltaE(const glm::vec3& srgbA, const glm::vec3& srgbB);
    // Every pixel of an RGBA picture, alpha kept.
    static void SimulatePicture(std::vector<uint8_t>& rgba, Deficiency deficiency);
};

}  // namespace fl
