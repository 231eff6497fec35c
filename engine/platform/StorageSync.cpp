/*
 * Merges requests for a durable copy so that at most one copy runs at a time. A request waits in
 * waitingForNext, StartCopy moves it to answeredByThisCopy, and Completed answers it. If B and C
 * arrive during A's copy, its end starts one more copy, which answers both.
 */
#include "engine/platform/StorageSync.h"

#include <utility>
#include <vector>

namespace fl {

namespace {
struct State {
    std::function<void()> copier;
    bool copying = false;
    bool nextWanted = false;
    std::vector<StorageSync::Done> answeredByThisCopy;
    std::vector<StorageSync::Done> waitingForNext;
};
State& S() {
    static State state;
    return state;
}

void StartCopy() {
    State& s = S();
    s.copying = true;
    s.nextWanted = false;
    s.answeredByThisCopy = std::move(s.waitingForNext);
    s.waitingForNext.clear();
    // Comes last, so the state is already consistent if the copier calls Completed before
    // returning.
    s.copier();
}
}  // namespace

bool StorageSync::Deferred() {
    return static_cast<bool>(S().copier);
}

void StorageSync::SetCopier(std::function<void()> startCopy) {
    S() = State{};
    S().copier = std::move(startCopy);
}

void StorageSync::Request(Done done) {
    State& s = S();
    if (!s.copier) {
        if (done) done(true, {});
        return;
    }
    if (done) s.waitingForNext.push_back(std::move(done));
    s.nextWanted = true;
    if (!s.copying) StartCopy();
}

void StorageSync::Completed(bool stored, const std::string& error) {
    State& s = S();
    if (!s.copying) return;  // an answer to no copy
    // Taken out first, because StartCopy below refills answeredByThisCopy with the next batch.
    std::vector<Done> answered = std::move(s.answeredByThisCopy);
    s.answeredByThisCopy.clear();
    s.copying = false;
    // What was written while this copy ran may not be in it: copy again before answering that.
    if (s.nextWanted) StartCopy();
    for (Done& done : answered)
        done(stored, error);
}

}  // namespace fl
