/*
 * Checks that a posted notification reaches the right callbacks in the order of registration, also
 * when callbacks add or remove observers while the post is running. The tests share one global
 * centre, on which an observer is identified by a target address and a name. Callbacks push
 * numbers into calls, so comparing that vector shows who ran and how often. The fixture removes
 * its targets after each test, since leftovers would be called in the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/services/NotificationCenter.h"

namespace {

using engine::NotificationCenter;

class Payload : public engine::Ref {};

// Each test uses its own notification names on the shared centre and removes what it added.
class NotificationCenterTest : public testing::Test {
protected:
    void TearDown() override {
        // The loop variable must be a reference: the centre compares addresses, and a copy would
        // have a different one. This also removes the observers of "other".
        for (const int& target : targets) center.removeAllObservers(&target);
        EXPECT_EQ(center.observerCount("post"), 0u);
    }

    // Observes "post" as target `index`, logging the index when called.
    void observe(int index, std::function<void()> also = {}) {
        // The callback keeps its own copy of also, as the argument is gone by the time of the
        // post. The index is logged first, so a callback that removes itself is still counted.
        center.addObserver(
            &targets[index],
            [this, index, also](engine::Ref*) {
                calls.push_back(index);
                if (also) also();
            },
            "post");
    }

    NotificationCenter& center = NotificationCenter::shared();
    // The ints serve as four distinct addresses; their values are not read.
    int targets[4] = {};
    std::vector<int> calls;
};

TEST_F(NotificationCenterTest, ObserversAreCalledInOrderWithTheObject) {
    Payload* seen = nullptr;
    Payload payload;
    observe(0);
    center.addObserver(
        &targets[1], [&](engine::Ref* object) { seen = static_cast<Payload*>(object); }, "post");
    observe(2);
    center.addObserver(
        &targets[3], [&](engine::Ref*) { calls.push_back(99); }, "other");
    center.postNotification("post", &payload);
    EXPECT_EQ(calls, (std::vector<int>{0, 2}));
    EXPECT_EQ(seen, &payload);
    // The return value is the number of observers removed. The one for "other" was registered but
    // not called, so 99 is missing from calls.
    EXPECT_EQ(center.removeAllObservers(&targets[3]), 1);
}

TEST_F(NotificationCenterTest, TheSameTargetObservesANameOnce) {
    observe(0);
    // The pair of target and name is already known, so this adds nothing. The same target may
    // still observe "other", and removing "post" leaves that one in place.
    observe(0);
    center.addObserver(
        &targets[0], [&](engine::Ref*) { calls.push_back(50); }, "other");
    EXPECT_EQ(center.observerCount("post"), 1u);
    center.postNotification("post");
    EXPECT_EQ(calls, (std::vector<int>{0}));
    center.removeObserver(&targets[0], "post");
    center.postNotification("other");
    EXPECT_EQ(calls, (std::vector<int>{0, 50}));
    EXPECT_EQ(center.removeAllObservers(&targets[0]), 1);
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalled) {
    observe(0, [&] { center.removeObserver(&targets[0], "post"); });  // itself
    observe(1, [&] { center.removeObserver(&targets[2], "post"); });  // a later one
    observe(2);
    observe(3, [&] { center.removeAllObservers(&targets[1]); });  // an earlier one
    center.postNotification("post");
    // 0 has run before it removes itself, 2 is removed by 1 ahead of its turn, and 1 has already
    // run when 3 removes it. That leaves 3 alone for the second post.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 3}));
    calls.clear();
    center.postNotification("post");
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST_F(NotificationCenterTest, ObserversAddedDuringAPostWaitForTheNextPost) {
    observe(0, [&] {
        // The count is 1 on the first post and 2 on the second, so the observer is added once.
        if (center.observerCount("post") == 1) observe(1);
    });
    center.postNotification("post");
    EXPECT_EQ(calls, (std::vector<int>{0}));
    center.postNotification("post");
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 1}));
}

TEST_F(NotificationCenterTest, AnObserverRemovingEveryoneFromItsOwnCallbackIsSafe) {
    // The callback's captures must outlive its own removal.
    auto big = std::make_shared<std::string>(1000, 'x');
    // The closure holds big by value and reads it after removing its own registration. If the
    // removal destroyed the callable at once, that read would touch a dead capture. The second
    // target is removed before its turn, so calls holds just 1000.
    center.addObserver(
        &targets[0],
        [&, big](engine::Ref*) {
            center.removeAllObservers(&targets[0]);
            center.removeAllObservers(&targets[1]);
            calls.push_back(static_cast<int>(big->size()));
        },
        "post");
    observe(1);
    center.postNotification("post");
    EXPECT_EQ(calls, (std::vector<int>{1000}));
}

}  // namespace
