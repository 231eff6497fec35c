#include "engine/platform/StorageSync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fl {
namespace {

struct Answer {
    int request;
    bool stored;
};

class StorageSyncTest : public ::testing::Test {
  protected:
    void TearDown() override { StorageSync::SetCopier({}); }
    StorageSync::Done Asking(int request) {
        return [this, request](bool stored, const std::string&) { answers.push_back({request, stored}); };
    }
    std::vector<Answer> answers;
};

TEST_F(StorageSyncTest, WithoutACopierEveryRequestIsAnsweredAtOnce) {
    EXPECT_FALSE(StorageSync::Deferred());
    StorageSync::Request(Asking(1));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].stored);
}

// Requests during a copy may have written after it began: they wait for one more copy, which starts
// as soon as the first ends, and several of them share it.
TEST_F(StorageSyncTest, RequestsDuringACopyAreAnsweredByTheNextOne) {
    int copies = 0;
    StorageSync::SetCopier([&] { ++copies; });
    EXPECT_TRUE(StorageSync::Deferred());
    StorageSync::Request(Asking(1));
    StorageSync::Request(Asking(2));
    StorageSync::Request(Asking(3));
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(answers.empty());

    StorageSync::Completed(true, {});
    EXPECT_EQ(copies, 2) << "the second copy starts when the first ends";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].request, 1);

    StorageSync::Completed(false, "refused");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1].request, 2);
    EXPECT_FALSE(answers[1].stored);
    EXPECT_EQ(answers[2].request, 3);
    EXPECT_EQ(copies, 2) << "nothing was asked for after the second began";

    StorageSync::Completed(true, {});  // an answer to no copy changes nothing
    EXPECT_EQ(answers.size(), 3u);
}

}  // namespace
}  // namespace fl
