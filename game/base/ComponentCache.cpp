/*
 * Keeps the results of component searches in static tables, one map per kind of search, keyed by
 * an object's life token and then by type. Lookup only reads; after a miss the caller searches and
 * hands the result to Remember, which stores it and returns the stored list. Remember also limits
 * growth, by purging before an insert once the entry count reaches a threshold.
 */
#include "game/base/ComponentCache.h"

#include <array>
#include <map>
#include <unordered_map>

namespace fl {

namespace {
struct ObjectEntry {
    std::shared_ptr<LifeToken> token;  // held so that no other object can reuse the key
    std::map<std::type_index, std::vector<Ref<Component>>> results;
};
using TableMap = std::unordered_map<const LifeToken*, ObjectEntry>;

struct Tables {
    std::array<TableMap, 6> maps;
    size_t purgeAt = 256;  // purge when the tables grow past this many objects
};
Tables& State() {
    static Tables tables;
    return tables;
}
}  // namespace

const ComponentCache::Found* ComponentCache::Lookup(Table table, const GameObject& go, std::type_index type) {
    TableMap& map = State().maps[static_cast<size_t>(table)];
    auto entry = map.find(go.Token().get());
    if (entry == map.end()) return nullptr;
    auto result = entry->second.results.find(type);
    return result == entry->second.results.end() ? nullptr : &result->second;
}

// The reference points into the table, so it holds until that entry is replaced, purged or
// cleared.
const ComponentCache::Found& ComponentCache::Remember(Table table, const GameObject& go, std::type_index type,
                                                      Found found) {
    // Null answers are stored as an empty list, so "none" is remembered too.
    std::erase_if(found, [](const Ref<Component>& r) { return !r; });
    // Purging comes before the entry is taken, as it erases from the same maps. The new threshold
    // is twice what survived: 300 left gives 600, 100 left gives 256.
    if (ObjectCount() >= State().purgeAt) {
        PurgeDestroyed();
        State().purgeAt = std::max<size_t>(256, ObjectCount() * 2);
    }
    ObjectEntry& entry = State().maps[static_cast<size_t>(table)][go.Token().get()];
    entry.token = go.Token();
    return entry.results[type] = std::move(found);
}

size_t ComponentCache::ObjectCount() {
    size_t count = 0;
    for (const TableMap& map : State().maps)
        count += map.size();
    return count;
}

void ComponentCache::PurgeDestroyed() {
    for (TableMap& map : State().maps)
        std::erase_if(map, [](const auto& kv) { return !kv.second.token->alive; });
}

void ComponentCache::Clear() {
    for (TableMap& map : State().maps)
        map.clear();
}

}  // namespace fl
