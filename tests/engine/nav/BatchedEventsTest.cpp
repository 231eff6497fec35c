/*
 * Checks how BatchedEvents hands a whole array of components to one static function once a frame.
 * A Ticker joins the batch in OnEnable and leaves in OnDisable, and its Tick appends the names it
 * is given to a static string. The fixture clears that string, steps the engine by one frame and
 * returns what was collected, so each expectation reads as the array order of that frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/nav/BatchedEvents.h"

namespace fl {
namespace {

class Ticker : public Component, public IEntityIndex {
  public:
    int EntityIndex() const override { return index_; }
    void SetEntityIndex(int index) override { index_ = index; }

    static void Tick(Ticker** items, int count) {
        calls.push_back(count);
        for (int i = 0; i < count; ++i) {
            // A null slot belongs to an item that left while the batch was running; the dash makes
            // it visible in the result.
            if (!items[i]) {
                seen += "-";
                continue;
            }
            seen += items[i]->Name();
            if (items[i]->onTick) items[i]->onTick();
        }
    }
    static inline std::string seen;
    static inline std::vector<int> calls;
    std::function<void()> onTick;

  protected:
    void OnEnable() override { BatchedEvents::Get().Add(this, &Ticker::Tick); }
    void OnDisable() override {
        if (leaves) BatchedEvents::Get().Remove(this, &Ticker::Tick);
    }

  public:
    bool leaves = true;  // false: an item that forgets to leave when it goes

  private:
    int index_ = -1;
};

class BatchedEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both records are static and outlive a test, so each test starts by emptying them. Frame
        // clears only the names, so the call counts add up over a test.
        Ticker::seen.clear();
        Ticker::calls.clear();
    }
    Ticker* Make(const char* name) { return GameObject::Create(name)->AddComponent<Ticker>(); }
    std::string Frame() {
        Ticker::seen.clear();
        engine_.Frame(1.0f / 60.0f);
        return Ticker::seen;
    }
    Engine engine_;
};

TEST_F(BatchedEventsTest, OneCallPerFrameInArrayOrderWithSwapBackRemoval) {
    Ticker* a = Make("a");
    Ticker* b = Make("b");
    Ticker* c = Make("c");
    Ticker* d = Make("d");
    EXPECT_EQ(Frame(), "abcd");
    EXPECT_EQ(Ticker::calls, std::vector<int>{4}) << "one call for all items";
    b->SetEnabled(false);  // d moves into b's slot
    EXPECT_EQ(Frame(), "adc");
    EXPECT_EQ(d->EntityIndex(), 1);
    EXPECT_EQ(b->EntityIndex(), -1);
    b->SetEnabled(true);
    EXPECT_EQ(b->EntityIndex(), 3);
    EXPECT_EQ(Frame(), "adcb");
    (void)a;
    (void)c;
}

TEST_F(BatchedEventsTest, ChangesDuringTheCallAreSafe) {
    Ticker* a = Make("a");
    Ticker* b = Make("b");
    Ticker* c = Make("c");
    a->onTick = [&] {
        c->SetEnabled(false);                                // leaves: passed as null for the rest
        GameObject::Create("late")->AddComponent<Ticker>();  // joins: called from the next frame
        // Works once: left in place, it would create a second late object in the next frame.
        a->onTick = nullptr;
    };
    EXPECT_EQ(Frame(), "ab-");
    EXPECT_EQ(Frame(), "ablate") << "c's slot was the last; late is appended";

    // An item destroyed without leaving is dropped, and the last one takes its slot.
    b->leaves = false;
    GameObject::Destroy(b->gameObject());
    EXPECT_EQ(Frame(), "ablate") << "destruction happens at the end of the frame";
    EXPECT_EQ(Frame(), "alate");
}

}  // namespace
}  // namespace fl
