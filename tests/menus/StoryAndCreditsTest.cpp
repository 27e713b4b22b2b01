// The story's timeline and its exits; the credits' scrolling panel and its exits.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "menus/QZCreditsScene.h"
#include "menus/QZSettingScene.h"
#include "menus/QZStoryScene.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Each test starts with the settings scene running, so a story or credits scene shown later has
// somewhere to return to.
class StoryAndCreditsTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, because show() belongs to it.
        MenuFixture::SetUp();
        show(QZSettingScene::createScene());  // both are opened from the settings
    }
};

// The clock is brought to 14.5 s less one frame of 1/60 s, about 14.483 s, and the story must
// still be running. Another 0.15 s brings it to about 14.633 s, and by then the settings must have
// replaced it. That brackets the 14.6 s exit without relying on the exact frame.
TEST_F(StoryAndCreditsTest, TheStoryLeavesForTheSettingsOnItsOwnAfterFourteenPointSixSeconds) {
    show(QZStoryScene::createScene());
    QZStoryScene* story = running<QZStoryScene>();
    ASSERT_NE(story, nullptr);
    EXPECT_NE(story->getChildByTag(QZStoryScene::kFirstPanelTag), nullptr);
    advance(5.5);
    EXPECT_EQ(story->getChildByTag(QZStoryScene::kFirstPanelTag), nullptr) << "page two replaced page one";
    advance(14.5 - 5.5 - 1.0 / 60);
    // Comparing with the pointer taken at the start proves that it is the same story object, not a
    // second one opened meanwhile.
    EXPECT_EQ(running<QZStoryScene>(), story);
    advance(0.15);
    EXPECT_NE(running<QZSettingScene>(), nullptr);
}

// Every way out of the story and the credits, and whether it taps.
struct ExitCase {
    const char* what;
    bool credits;  // else the story
    engine::KeyCode key;
    bool taps;
};

TEST_F(StoryAndCreditsTest, AnyKeyLeavesAndOnlyBackTaps) {
    const ExitCase cases[] = {
        {"story, Back", false, engine::KeyCode::Back, true},
        {"story, another key", false, engine::KeyCode::Space, false},
        {"credits, Back", true, engine::KeyCode::Back, true},
        {"credits, another key", true, engine::KeyCode::Enter, false},
    };
    for (const ExitCase& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.credits)
            show(QZCreditsScene::createScene());
        else
            show(QZStoryScene::createScene());
        // Taps are counted from after the scene is shown, so sounds made by earlier rows or by the
        // opening do not enter this row's difference.
        int taps = tapSounds();
        pressKey(row.key);
        // One step passes between the key and the check, so the scene change has a frame to happen
        // in.
        step();
        EXPECT_NE(running<QZSettingScene>(), nullptr);
        EXPECT_EQ(tapSounds() - taps, row.taps ? 1 : 0);
    }
}

TEST_F(StoryAndCreditsTest, SkipAndTheCreditsBackButtonTapAndLeave) {
    show(QZStoryScene::createScene());
    int taps = tapSounds();
    running<QZStoryScene>()->onclickSkip();
    step();
    EXPECT_NE(running<QZSettingScene>(), nullptr);
    show(QZCreditsScene::createScene());
    running<QZCreditsScene>()->onClickBackBtn();
    step();
    EXPECT_NE(running<QZSettingScene>(), nullptr);
    // The count runs over both exits, one tap each, so opening the credits in between must add
    // none.
    EXPECT_EQ(tapSounds() - taps, 2);
}

TEST_F(StoryAndCreditsTest, TheCreditsPanelScrollsOverTwicePointTwoItsHeightWithTheDeveloperBelow) {
    QZCreditsScene* credits = QZCreditsScene::createScene();
    show(credits);
    engine::ui::ScrollView* panel = credits->scrollView();
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->getInnerContainerSize().height, 2.2f * panel->getContentSize().height);
    // Headings in order, the developer's "Production" below the visible window at the start.
    std::vector<std::string> headings;
    float developerProductionY = 0.0f;
    int productions = 0;
    for (engine::Node* child : panel->getInnerContainer()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        // The font size of 40 tells headings from the names under them; a child that is no label,
        // such as a logo, fails the cast and is skipped as well.
        if (label == nullptr || label->getFontSize() != 40.0f) continue;
        headings.push_back(label->getString());
        // The counter moves only on a "Production" heading, and only the second one's height is
        // kept. Without a second one the height stays 0 and the last check fails.
        if (label->getString() == "Production" && ++productions == 2)
            developerProductionY = label->getPositionY();
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Production", "Design", "TECHNICAL", "ANALYTICS", "SOUNDS",
                                                  "QA", "Production", "Development", "ART", "DESIGN", "QA"}));
    // Heights grow upwards from the bottom of the inner container, and the window starts at its
    // top. With an inner height of 2200 and a window of 1000, whatever lies under 1200 is hidden
    // at the start.
    float hiddenBelow = panel->getInnerContainerSize().height - panel->getContentSize().height;
    EXPECT_LT(developerProductionY, hiddenBelow) << "the developer block shows only by scrolling";
    EXPECT_GT(developerProductionY, 0.0f) << "but it is inside the panel";
}

// Scrolled to the end, no line lies below the panel's window: the last block's "QA" heading
// and its two names show whole.
TEST_F(StoryAndCreditsTest, ScrolledToTheEndNoLineLiesBelowTheWindow) {
    QZCreditsScene* credits = QZCreditsScene::createScene();
    show(credits);
    engine::ui::ScrollView* panel = credits->scrollView();
    panel->jumpToBottom();
    const float windowBottom = panel->convertToWorldSpace(engine::Vec2()).y;
    const engine::Node* content = panel->getInnerContainer();
    // An empty container would let the loop pass without checking anything.
    ASSERT_FALSE(content->getChildren().empty());
    for (engine::Node* child : content->getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        const auto* label = dynamic_cast<const engine::Label*>(child);
        // The box is in the container's coordinates, which move with the scrolling, so its lower
        // edge is turned into world space before it is compared with the window's.
        EXPECT_GE(content->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMinY())).y, windowBottom)
            << (label ? label->getString() : std::string("a logo")) << " is cut at the bottom";
    }
}

}  // namespace
