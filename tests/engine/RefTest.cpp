/*
 * Exercises reference-counted ownership through a class that counts its live instances. Objects
 * are created with new and handed to the autorelease pool, then held by a RefPtr or a RefList.
 * Draining the pool drops its reference, so what stays alive afterwards shows who else owns the
 * object.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefList.h"
#include "engine/base/RefPtr.h"

namespace {

// Counts live instances so a test sees exactly when the last owner lets go.
class Counted : public engine::Ref {
public:
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

class RefTest : public testing::Test {
protected:
    void SetUp() override { Counted::alive = 0; }
    // The drain must come before the count, since objects still waiting in the pool would look
    // like leaks.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(Counted::alive, 0);
    }
};

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    auto* kept = new Counted;
    kept->autorelease();
    // The object now has two owners, the pool and this pointer. The second object below has just
    // the pool, so the drain destroys it.
    engine::RefPtr<Counted> owner(kept);
    (new Counted)->autorelease();
    EXPECT_EQ(Counted::alive, 2);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(RefTest, RefPtrReassignmentReleasesTheOldObjectOnce) {
    engine::RefPtr<Counted> a(static_cast<Counted*>((new Counted)->autorelease()));
    engine::RefPtr<Counted> b = a;
    engine::AutoreleasePool::shared().drain();
    // The pool's share is gone, so the two references are a and b.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    a = a.get();  // self-assignment keeps the count
    EXPECT_EQ(b->getReferenceCount(), 2u);
    b.reset();
    // Moving a pointer onto itself must not drop the last reference.
    a = std::move(a);
    EXPECT_EQ(Counted::alive, 1);
    a.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, RefListSnapshotKeepsErasedEntriesAliveDuringAWalk) {
    engine::RefList<Counted> list;
    for (int i = 0; i < 3; ++i) list.pushBack(static_cast<Counted*>((new Counted)->autorelease()));
    engine::AutoreleasePool::shared().drain();
    int visited = 0;
    // The snapshot lives until the loop ends, so its references keep the three objects alive after
    // the list is cleared. The contains check then skips the two entries not yet visited.
    for (Counted* entry : list.snapshot()) {
        if (!list.contains(entry)) continue;
        ++visited;
        list.clear();  // a handler that empties the list while the walk runs
        EXPECT_EQ(Counted::alive, 3);
    }
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, RefListEraseObjectRemovesOnlyTheFirstMatch) {
    engine::RefList<Counted> list;
    auto* entry = static_cast<Counted*>((new Counted)->autorelease());
    list.pushBack(entry);
    // Duplicates are kept as separate entries. The pool is not drained here, so the raw pointer
    // stays valid after both are erased.
    list.pushBack(entry);
    EXPECT_TRUE(list.eraseObject(entry));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.contains(entry));
    EXPECT_EQ(list.front(), entry);
    EXPECT_TRUE(list.eraseObject(entry));
    EXPECT_FALSE(list.eraseObject(entry));
}

}  // namespace
