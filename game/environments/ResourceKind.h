#pragma once
#include <string>

namespace fl {

// One kind of resource as content/resources.json describes it.
struct ResourceKind {
    int Id = 0;
    std::string Name;      // key used by the balance tables ("wood"), matched ignoring case
    std::string Label;     // shown to the player ("Wood")
    std::string IconName;  // sprite name used in "<sprite name=...>" tags
};

}  // namespace fl
