#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fl {

// The 32 layers by number and name. A mask has bit n set for layer n.
class Layers {
  public:
    static constexpr int Count = 32;
    static int NameToLayer(std::string_view name);     // -1 when unknown
    static const std::string& LayerToName(int layer);  // empty when unnamed or out of range
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
    static void SetName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace fl
