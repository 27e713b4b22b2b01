// Calls made on other threads reach the game's thread in order, the ones that cannot wait are
// refused with a log line, and nothing runs on a thread that is not the game's.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/GameThread.h"

namespace {

using engine::GameThread;

class GameThreadTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEchoToStderr(false);
        GameThread::claim();
    }
    void TearDown() override {
        GameThread::release();
        engine::Log::setEchoToStderr(true);
    }

    // Runs `body` on a thread of its own and waits for it.
    template <typename Body>
    static void onAnotherThread(Body body) {
        std::thread other(body);
        other.join();
    }

    // What ran, and on which thread; written on the game's thread only.
    std::vector<std::string> ran;
    std::vector<std::thread::id> ranOn;
    void note(const std::string& what) {
        ran.push_back(what);
        ranOn.push_back(std::this_thread::get_id());
    }
};

TEST_F(GameThreadTest, CallsFromAnotherThreadWaitForTheGamesThreadAndRunThereInOrder) {
    EXPECT_TRUE(GameThread::run("first", [this] { note("first"); })) << "the game's own call runs now";
    onAnotherThread([this] {
        EXPECT_FALSE(GameThread::isCurrent());
        EXPECT_FALSE(GameThread::run("second", [this] { note("second"); }));
        EXPECT_FALSE(GameThread::run("third", [this] { note("third"); }));
        GameThread::runQueued();  // not the game's thread: runs nothing
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_EQ(GameThread::queuedCount(), 2u);

    // The game's next call runs what waited first, so the order is the order of the calls.
    GameThread::run("fourth", [this] { note("fourth"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    for (std::thread::id id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(engine::Log::contains("second from thread")) << "a queued call is named when it runs";
}

TEST_F(GameThreadTest, ACallThatCannotWaitIsRefusedOffTheGamesThreadWithALogLine) {
    EXPECT_FALSE(GameThread::refuse("Engine.query")) << "on the game's thread it goes on";
    bool refused = false;
    onAnotherThread([&refused] { refused = GameThread::refuse("Engine.query"); });
    EXPECT_TRUE(refused);
    EXPECT_FALSE(engine::Log::contains("Engine.query refused")) << "the log is written on the game's thread";
    GameThread::runQueued();
    EXPECT_TRUE(engine::Log::contains("Engine.query refused: called on thread"));
    EXPECT_EQ(engine::Log::countAtLeast(engine::LogLevel::Error), 1u);
}

TEST_F(GameThreadTest, AQueuedCallMayQueueAnotherAndAFullQueueDropsWithALogLine) {
    onAnotherThread([this] {
        GameThread::run("outer", [this] {
            note("outer");
            GameThread::run("inner", [this] { note("inner"); });  // on the game's thread: now
        });
        for (std::size_t i = 1; i < GameThread::kMaxQueued + 5; ++i) GameThread::run("filler", [] {});
    });
    EXPECT_EQ(GameThread::queuedCount(), GameThread::kMaxQueued);
    std::size_t droppedBefore = GameThread::droppedCount();
    GameThread::runQueued();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(GameThread::queuedCount(), 0u);
    EXPECT_GE(droppedBefore, 5u);
    EXPECT_TRUE(engine::Log::contains("5 calls from other threads dropped: the queue was full"));
}

TEST_F(GameThreadTest, WithNoThreadClaimedEveryThreadRunsAtOnceAndReleaseDropsWhatWaited) {
    onAnotherThread([this] { GameThread::run("waits", [this] { note("waits"); }); });
    GameThread::release();
    EXPECT_EQ(GameThread::queuedCount(), 0u);
    EXPECT_TRUE(engine::Log::contains("waits from thread")) << "the dropped call is named";
    bool ranThere = false;
    onAnotherThread([&ranThere] {
        EXPECT_TRUE(GameThread::isCurrent());
        EXPECT_FALSE(GameThread::refuse("query"));
        GameThread::run("anywhere", [&ranThere] { ranThere = true; });
    });
    EXPECT_TRUE(ranThere);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
