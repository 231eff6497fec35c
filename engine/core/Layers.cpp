/*
 * Maps layer numbers to names through one table shared by the whole process and built on first
 * use. Masks come from name lookups, so a rename affects later masks but not those already handed
 * out.
 */
#include "engine/core/Layers.h"

#include <array>

namespace fl {

namespace {
std::array<std::string, Layers::Count> DefaultNames() {
    std::array<std::string, Layers::Count> n{};
    const char* names[] = {
        "Default",           "Ground", "Environment", "Player",   "Enemy", "Resources",
        "ResourceObstacles", "Tile",   "Dead",        "Obstacle", "UI",    "IgnoreRaycast"};
    // Fills layers 0 to 11; the rest stay unnamed.
    for (size_t i = 0; i < std::size(names); ++i)
        n[i] = names[i];
    return n;
}
std::array<std::string, Layers::Count>& Names() {
    static auto names = DefaultNames();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= Count) return empty;
    return Names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    // "Ground" and "Player" are layers 1 and 3 by default, giving 2 | 8 = 10. An unknown name
    // yields -1, which Bit turns into no bits.
    uint32_t mask = 0;
    for (auto n : names)
        mask |= Bit(NameToLayer(n));
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::ResetNames() {
    Names() = DefaultNames();
}

}  // namespace fl
