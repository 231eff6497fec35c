/*
 * Queues real tiles under small integer priorities and checks the order in which they come back.
 * Cell makes a tile whose x coordinate serves as its id, and Drain turns the rest of the queue
 * into a list of ids, so an expected order is written as plain numbers. The priority lives in the
 * tile, so tests set it before Enqueue, and before Change, which is also given the old one.
 */
#include "game/map/HexCellPriorityQueue.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/map/HexTile.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

class HexCellPriorityQueueTest : public ::testing::Test {
  protected:
    HexTile* Cell(int priority, int id) {
        auto* tile = GameObject::Create("Tile")->AddComponent<HexTile>();
        tile->SearchPriority = priority;
        tile->SetHexCoords({id, 0});
        return tile;
    }
    // The ids (x coordinates) of what comes out until the queue says it is empty.
    std::vector<int> Drain() {
        std::vector<int> out;
        while (queue.Count() > 0) {
            HexTile* t = queue.Dequeue();
            // Ends the loop if the count is still above zero while nothing comes out, as could
            // happen when the tiles left were destroyed; without it the next line would read
            // through null.
            if (!t) break;
            out.push_back(t->HexCoords().X());
        }
        return out;
    }

    Engine engine_;
    HexCellPriorityQueue queue;
};

TEST_F(HexCellPriorityQueueTest, LowestPriorityFirstAndTheLatestOfOnePriorityFirst) {
    for (auto [priority, id] : {std::pair{5, 1}, {2, 2}, {7, 3}, {2, 4}, {0, 5}, {5, 6}})
        ASSERT_TRUE(queue.Enqueue(Cell(priority, id)));
    EXPECT_EQ(queue.Count(), 6);
    // By priority: 0 gives 5; 2 gives 4 before 2, as 4 was queued later; 5 gives 6 before 1; 7
    // gives 3.
    EXPECT_EQ(Drain(), (std::vector{5, 4, 2, 6, 1, 3}));
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(HexCellPriorityQueueTest, ATileQueuedBelowTheLastTakenComesOutNext) {
    queue.Enqueue(Cell(4, 1));
    queue.Enqueue(Cell(6, 2));
    EXPECT_EQ(queue.Dequeue()->HexCoords().X(), 1);
    // A 4 has already been taken, yet this 1 must come out before the second 4 and the 6. Whatever
    // the queue remembers as its lowest priority has to go down again here.
    queue.Enqueue(Cell(1, 3));
    queue.Enqueue(Cell(4, 4));
    EXPECT_EQ(Drain(), (std::vector{3, 4, 2}));
}

TEST_F(HexCellPriorityQueueTest, AnEmptyQueueAnswersNullAndStaysEmpty) {
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 0) << "the count never goes below zero";
    queue.Enqueue(Cell(3, 1));
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.Dequeue()->HexCoords().X(), 1);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(HexCellPriorityQueueTest, ChangeMovesATileFromAnywhereInItsBucket) {
    // Bucket 3 holds, front to back: 4, 3, 2, 1.
    HexTile* cells[5] = {};
    for (int id = 1; id <= 4; ++id) {
        cells[id] = Cell(3, id);
        queue.Enqueue(cells[id]);
    }
    HexTile* other = Cell(2, 9);
    queue.Enqueue(other);
    // The tile gets its new priority first; Change is then told the old one, 3, because the tile
    // itself no longer says which bucket holds it.
    cells[4]->SearchPriority = 1;  // the head of its bucket
    EXPECT_TRUE(queue.Change(cells[4], 3));
    cells[2]->SearchPriority = 5;  // from the middle
    EXPECT_TRUE(queue.Change(cells[2], 3));
    cells[1]->SearchPriority = 0;  // the last of the bucket
    EXPECT_TRUE(queue.Change(cells[1], 3));
    EXPECT_EQ(queue.Count(), 5) << "a change neither adds nor takes away";
    // The priorities are now 0 for tile 1, 1 for tile 4, 2 for tile 9, 3 for tile 3, which never
    // moved, and 5 for tile 2.
    EXPECT_EQ(Drain(), (std::vector{1, 4, 9, 3, 2}));
}

TEST_F(HexCellPriorityQueueTest, ClearEmptiesItForANewSearch) {
    queue.Enqueue(Cell(8, 1));
    queue.Enqueue(Cell(9, 2));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Dequeue(), nullptr);
    queue.Enqueue(Cell(12, 3));
    queue.Enqueue(Cell(10, 4));
    EXPECT_EQ(Drain(), (std::vector{4, 3}));
}

TEST_F(HexCellPriorityQueueTest, WhatCannotBeQueuedOrMovedIsRefusedAndSaid) {
    test::LogCapture log;
    EXPECT_FALSE(queue.Enqueue(nullptr));
    EXPECT_FALSE(queue.Enqueue(Cell(-1, 1)));
    EXPECT_FALSE(queue.Enqueue(Cell(HexCellPriorityQueue::kMaxPriority + 1, 2)));
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(log.Contains("outside 0 to"));

    HexTile* queued = Cell(2, 3);
    HexTile* stranger = Cell(2, 4);
    queue.Enqueue(queued);
    stranger->SearchPriority = 1;
    // Bucket 2 exists and holds another tile, so the search runs through it and finds nothing. The
    // refusals must leave that other tile queued, as the count and the drain below confirm.
    EXPECT_FALSE(queue.Change(stranger, 2)) << "not in that bucket";
    EXPECT_FALSE(queue.Change(stranger, 40)) << "no such bucket";
    EXPECT_FALSE(queue.Change(stranger, -3));
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(Drain(), std::vector{3});
    EXPECT_TRUE(log.Contains("is not queued under priority 2"));
}

TEST_F(HexCellPriorityQueueTest, ATileDestroyedWhileQueuedNeverComesOut) {
    HexTile* gone = Cell(1, 1);
    queue.Enqueue(gone);
    queue.Enqueue(Cell(3, 2));
    GameObject::Destroy(gone->gameObject());
    // A frame passes between the destruction and the drain. The queue still has an entry for the
    // tile then and must skip it to reach tile 2, not answer null.
    engine_.Frame(1.0f / 60.0f);
    EXPECT_EQ(Drain(), std::vector{2});
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace fl
