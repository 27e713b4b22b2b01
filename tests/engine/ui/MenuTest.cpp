/*
 * Drives a menu with simulated touches and checks what the user would see: which image shows, how
 * far the item shrinks, whether its callback runs, and whether the touch reaches a backstop below.
 * The fixture puts one image item in a scene, and its callback adds to a counter that the tests
 * compare before and after a press, move or release. Press and release animations take time, so
 * scale checks come after the clock is advanced. Tests that loop over cases reuse the same item,
 * so each pass has to bring back the state the next one starts from.
 */
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/TouchTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

class MenuTest : public uitest::TouchTest {
protected:
    // The base set-up runs first, since the menu is added to the scene it provides.
    void SetUp() override {
        TouchTest::SetUp();
        item = MenuItemImage::create(uitest::dataPath("image.png"), uitest::dataPath("image.png"),
                                     [this](engine::Ref*) { ++activations; });
        item->setPosition(kCentre);
        // A scale other than 1 shows that the press effect multiplies the item's own scale: the
        // tests expect 1.5 times the press scale while held, then 1.5 again, not 1.
        item->setScale(1.5f);  // 60 × 30 on screen around the centre
        item->setPressEffectEnabled(true);
        menu = engine::Menu::create({item});
        // Item positions are relative to the menu, so with the menu at the origin the touch points
        // below can be written in the same coordinates as the item.
        menu->setPosition(Vec2());
        scene()->addChild(menu, 12);
    }

    static constexpr Vec2 kCentre{200, 300};
    static constexpr Vec2 kInside{220, 310};
    static constexpr Vec2 kOutside{400, 600};
    static constexpr Vec2 kCornerOfItem{228, 313};  // the item spans 170-230 by 285-315
    static constexpr Vec2 kFarOnPopup{145, 275};    // inside the popup's item, far from it
    MenuItemImage* item = nullptr;                  // non-owning: the menu keeps it
    engine::Menu* menu = nullptr;                   // non-owning: the scene keeps it
    int activations = 0;
};

TEST_F(MenuTest, PressShrinksTheItemAndReleaseRestoresIt) {
    press(kInside);
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(item->getNormalImage()->isVisible()) << "the selected image shows";
    advance(MenuItem::kPressDuration);
    EXPECT_NEAR(item->getScale(), 1.5f * MenuItem::kPressScale, 1e-4);
    EXPECT_EQ(activations, 0) << "nothing happens before the release";

    release(kInside);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    advance(MenuItem::kPressDuration);
    EXPECT_NEAR(item->getScale(), 1.5f, 1e-4);
}

TEST_F(MenuTest, ActivatesOnlyWhenReleasedOnTheItem) {
    // "released outside" has no move before the finger lifts, so the release point alone must
    // decide. "moved off and back" shows that leaving the item doesn't cancel the press for good.
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        int activations;
    } cases[] = {
        {"tap", {}, kInside, 1},
        {"released outside", {}, kOutside, 0},
        {"moved off", {kOutside}, kOutside, 0},
        {"moved off and back", {kOutside, kInside}, kInside, 1},
    };
    for (const Case& c : cases) {
        activations = 0;
        press(kInside);
        for (Vec2 p : c.moves) moveTo(p);
        if (!c.moves.empty() && c.moves.back() == kOutside) {
            EXPECT_FALSE(item->isSelected()) << c.name << ": moving off unselects";
        }
        release(c.end);
        EXPECT_EQ(activations, c.activations) << c.name;
        // Lets the scale finish its way back, both for the check below and so that the next case
        // starts from 1.5.
        advance(0.2);
        EXPECT_NEAR(item->getScale(), 1.5f, 1e-4) << c.name;
    }
}

// The second press starts while the scale is still between the pressed and the original value. If
// the item took that passing value as its original, the pressed scale would come out too small and
// the final one would miss 1.5.
TEST_F(MenuTest, PressDuringTheWayBackReturnsToTheOriginalScale) {
    press(kInside);
    advance(MenuItem::kPressDuration);
    release(kOutside);
    step(2);  // half-way back
    press(kInside);
    advance(MenuItem::kPressDuration);
    EXPECT_NEAR(item->getScale(), 1.5f * MenuItem::kPressScale, 1e-4);
    release(kInside);
    advance(MenuItem::kPressDuration);
    EXPECT_NEAR(item->getScale(), 1.5f, 1e-4);
}

TEST_F(MenuTest, SwallowsOnlyTouchesOnEnabledVisibleItems) {
    addBackstop();
    struct Case {
        const char* name;
        bool enabled, visible;
        Vec2 at;
        int passedThrough;
    } cases[] = {
        {"on the item", true, true, kInside, 0},
        {"beside the item", true, true, kOutside, 1},
        {"on a disabled item", false, true, kInside, 1},
        {"on a hidden item", true, false, kInside, 1},
    };
    for (const Case& c : cases) {
        backstopTouches = 0;
        activations = 0;
        // Both flags are set in each case, so nothing carries over from the case before.
        item->setEnabled(c.enabled);
        item->setVisible(c.visible);
        tap(c.at);
        EXPECT_EQ(backstopTouches, c.passedThrough) << c.name;
        // Only the first case meets all three conditions and expects 1, the same case in which the
        // backstop expects 0.
        EXPECT_EQ(activations, c.enabled && c.visible && c.at == kInside ? 1 : 0) << c.name;
    }
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageAndIgnoresActivation) {
    auto* withDisabled =
        MenuItemImage::create(uitest::dataPath("image.png"), "", uitest::dataPath("image.png"),
                              [this](engine::Ref*) { ++activations; });
    withDisabled->setEnabled(false);
    EXPECT_FALSE(withDisabled->getNormalImage()->isVisible());
    EXPECT_TRUE(withDisabled->getDisabledImage()->isVisible());
    // Called directly, without a touch, so the refusal is the item's own and not the menu's choice
    // of which item to touch.
    withDisabled->activate();
    EXPECT_EQ(activations, 0);

    auto* label = engine::Label::createWithTTF("GIVE UP!", uitest::kFont, 40);
    auto* labelItem = engine::MenuItemLabel::create(label, [this](engine::Ref*) { ++activations; });
    EXPECT_EQ(labelItem->getContentSize(), label->getContentSize());
    labelItem->activate();
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, ItemRemovedByItsOwnCallbackIsSafe) {
    // The sender is the item itself, so the menu drops it while its release is still being
    // handled. The frames stepped afterwards give any late use of the item a chance to show; the
    // test doesn't touch the pointer again.
    item->setCallback([this](engine::Ref* sender) {
        ++activations;
        static_cast<engine::Node*>(sender)->removeFromParent();
    });
    tap(kInside);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    step(10);
}

// A caption added over an item's images stays over whichever image replaces one of them.
TEST_F(MenuTest, ReplacedImagesKeepTheirPlaceUnderTheItemsCaption) {
    enum Slot { kNormal, kSelected, kDisabled };
    const struct {
        const char* name;
        Slot slot;
    } cases[] = {
        {"normal replaced", kNormal}, {"selected replaced", kSelected}, {"disabled added", kDisabled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* withCaption =
            MenuItemImage::create(uitest::dataPath("image.png"), uitest::dataPath("image.png"));
        // No menu holds this item, so the test keeps its own reference until the release that ends
        // the case.
        withCaption->retain();
        auto* caption = engine::Label::createWithTTF("POWERUP UPGRADE", uitest::kFont, 20);
        withCaption->addChild(caption);
        // Both images are fetched before the replacement, because the expected order names the one
        // that stays.
        engine::Node* normal = withCaption->getNormalImage();
        engine::Node* selected = withCaption->getSelectedImage();
        auto* replacement = engine::Sprite::create(uitest::dataPath("image.png"));
        if (c.slot == kNormal) withCaption->setNormalImage(replacement);
        if (c.slot == kSelected) withCaption->setSelectedImage(replacement);
        if (c.slot == kDisabled) withCaption->setDisabledImage(replacement);
        // Children are expected as normal, selected, disabled, then caption. The item starts with
        // no disabled image, so adding one makes four children, with the new image between the
        // selected one and the caption.
        std::vector<engine::Node*> expected =
            c.slot == kNormal     ? std::vector<engine::Node*>{replacement, selected}
            : c.slot == kSelected ? std::vector<engine::Node*>{normal, replacement}
                                  : std::vector<engine::Node*>{normal, selected, replacement};
        expected.push_back(caption);
        EXPECT_EQ(withCaption->getChildren(), expected);
        withCaption->release();
    }
}

// A popup whose button appears under the finger that opened it: the first tap's item brings up
// a second menu with an item at the same place. The second tap of a double tap is the same
// finger's gesture, so it passes below; a tap of a gesture begun after the popup answers.
TEST_F(MenuTest, AButtonThatAppearsUnderTheFingerAnswersOnlyAGestureBegunAfterIt) {
    const struct Case {
        const char* name;
        int framesBetween;  // from the first tap's release to the second tap
        Vec2 secondTap;
        int popupActivations;
    } cases[] = {
        {"double tap, next frame", 1, kInside, 0},
        {"double tap, 20 frames later", 20, kInside, 0},
        {"double tap a little aside", 5, kInside + Vec2(25, 10), 0},
        {"a new tap after the double-tap time", 30, kInside, 1},
        {"a tap of another finger far away", 1, kFarOnPopup, 1},
    };
    addBackstop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backstop's count runs on through the cases, so each case compares against its value
        // at the start.
        const int backstop = backstopTouches;
        int popupActivations = 0;
        engine::Menu* popup = nullptr;
        engine::MenuItemImage* popupItem = nullptr;
        // The callback captures this pass's locals by reference, so it is set anew in each case
        // before the first tap, and the popup is removed before the pass ends.
        item->setCallback([&](engine::Ref*) {
            popupItem = MenuItemImage::create(uitest::dataPath("image.png"), uitest::dataPath("image.png"),
                                              [&](engine::Ref*) { ++popupActivations; });
            popupItem->setPosition(kCentre);
            popupItem->setScale(3.0f);  // covers both test points and more
            popup = engine::Menu::create({popupItem});
            popup->setPosition(Vec2());
            scene()->addChild(popup, 50);
            // Hidden so that a second tap the popup refuses falls through to the backstop instead
            // of pressing the first item and opening another popup.
            menu->setVisible(false);
        });
        // The far tap lands on the popup only: the opening tap is at the item's other corner.
        const Vec2 firstTap = c.secondTap == kFarOnPopup ? kCornerOfItem : kInside;
        press(firstTap);
        release(firstTap);
        ASSERT_NE(popup, nullptr) << "the first tap opened the popup";
        // One frame between the taps gives step(0) here, and 20 gives step(19).
        step(c.framesBetween - 1);
        press(c.secondTap);
        release(c.secondTap);
        EXPECT_EQ(popupActivations, c.popupActivations);
        // Exactly one of the two gets the second tap: a refused one counts 0 on the popup and 1 on
        // the backstop, an answered one the reverse. The opening tap adds nothing, as the item
        // swallows it.
        EXPECT_EQ(backstopTouches - backstop, 1 - c.popupActivations) << "a refused touch passes below";
        // Shows that only the gesture was refused, not the button: after a pause, the same point
        // activates it.
        if (c.popupActivations == 0) {
            advance(0.5);
            press(c.secondTap);
            release(c.secondTap);
            EXPECT_EQ(popupActivations, 1) << "a later tap answers";
        }
        popup->removeFromParent();
        menu->setVisible(true);
        advance(0.5);  // the next case's first tap is a gesture of its own
    }
}

}  // namespace
