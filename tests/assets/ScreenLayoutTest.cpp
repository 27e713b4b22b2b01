// The HUD, the run's popups and the menu screens, laid out with the game's formulas and the
// shipped frame sizes: everything lands on the 768 x 1212 screen, inside the panel that holds
// it, and nothing the player must tap or read covers something else.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/Label.h"
#include "tests/assets/BuiltAssetsTest.h"
#include "tests/assets/LayoutBox.h"

namespace assetstest {
namespace {

// Rebuilds the placement arithmetic of each screen from frame sizes and tests the resulting
// rectangles. A test reads its sizes through frameSize, turns them into boxes with
// LayoutBox::anchored, and passes the boxes to expectInside and expectApart. Boxes compared with
// each other must share one coordinate space: either the screen, or a popup whose lower left
// corner is taken as 0,0. The formulas are written out here and not called from the game, so a
// changed placement has to be changed here as well.
constexpr float kW = 768.0f, kH = 1212.0f;
// The order is left, right, bottom, top. Y grows upwards, so an anchor of 1 in y hangs a box from
// its point and an anchor of 0 stands it on that point.
const LayoutBox kScreen{0, kW, 0, kH};

struct Named {
    const char* name;
    LayoutBox box;
};

class ScreenLayoutTest : public BuiltAssetsTest {
protected:
    // Runs before each test body, so a test can call frameSize from its first line.
    void SetUp() override {
        BuiltAssetsTest::SetUp();
        loadAllSheets();
    }
    // Height of a one-line label in the game's display font, from the font's real metrics.
    static float labelHeight(const char* text, float size) {
        engine::RefPtr<engine::Label> label(engine::Label::createWithTTF(text, "fonts/BebasNeue.otf", size));
        // A function that returns a value cannot use ASSERT_TRUE, so a missing font is recorded as
        // a failure and the code carries on.
        EXPECT_TRUE(label && label->getContentSize().height > 0) << "no metrics for \"" << text << "\"";
        // Falling back to the point size keeps the remaining arithmetic meaningful after a failed
        // load, where a null label would crash the run.
        return label ? label->getContentSize().height : size;
    }
    // Each box gets its own non-fatal check, so one run lists all the boxes that leave the area.
    static void expectInside(const std::vector<Named>& boxes, const LayoutBox& area, const char* areaName) {
        for (const Named& n : boxes)
            EXPECT_TRUE(area.contains(n.box)) << n.name << " " << n.box << " leaves " << areaName;
    }
    // Starting j at i + 1 compares each pair once and no box with itself: seven boxes give 21
    // comparisons. A box meant to lie on top of another must be kept out of the list.
    static void expectApart(const std::vector<Named>& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].box.overlaps(boxes[j].box))
                    << boxes[i].name << " " << boxes[i].box << " covers " << boxes[j].name << " "
                    << boxes[j].box;
            }
        }
    }
};

// Most panels are placed relative to another one, so a new size for the score or shield frame also
// moves its neighbours.
TEST_F(ScreenLayoutTest, TheHudPanelsRestOnScreenWithoutCoveringEachOther) {
    const engine::Size score = frameSize("ScoreColm.png"), hearts = frameSize("DiamondColm.png");
    const engine::Size pause = frameSize("pauseBtn.png"), shield = frameSize("PowerUpHealthColm.png");
    const engine::Size multiplier = frameSize("multiplierColm.png"),
                       tracker = frameSize("RepeatIconcolm.png");
    const engine::Size glow = frameSize("MtrsGlow.png"), bar = frameSize("PowerUpHealthBar.png");
    // The centre is at x = 192 and the top edge at y = 1202. The heart panel below is derived from
    // this box.
    const LayoutBox scoreBox = LayoutBox::anchored(0.25f * kW, kH - 10, score, 0.5f, 1);
    const LayoutBox shieldBox = LayoutBox::anchored(0.5f * kW, 0.85f * kH, shield, 0.5f, 0.5f);
    // Several gaps here are exactly zero: the multiplier's left edge meets the score panel's right
    // edge, and the milestone's top edge meets the shield's bottom edge. The pause button is
    // enlarged 1.5 times before it is anchored, so its right edge stays at 0.96 of the width and
    // it grows to the left and upwards.
    const std::vector<Named> hud = {
        {"score panel", scoreBox},
        {"heart panel", LayoutBox::anchored(scoreBox.left + 0.4f * score.width,
                                            scoreBox.bottom - 0.1f * score.height, hearts, 0.5f, 1)},
        {"pause button",
         LayoutBox::anchored(0.96f * kW, 0.03f * kH, {pause.width * 1.5f, pause.height * 1.5f}, 1, 0)},
        {"shield meter", shieldBox},
        {"multiplier meter", LayoutBox::anchored(0.25f * kW + score.width / 2 + multiplier.width / 2,
                                                 kH - (multiplier.height / 2 + 10), multiplier, 0.5f, 0.5f)},
        {"tracker column",
         LayoutBox::anchored(kW - 0.55f * tracker.width, kH - 0.7f * tracker.height, tracker, 0.5f, 0.5f)},
        {"milestone",
         LayoutBox::anchored(0.5f * kW, 0.85f * kH - glow.height / 2 - shield.height / 2, glow, 0.5f, 0.5f)},
    };
    expectInside(hud, kScreen, "the screen");
    expectApart(hud);
    // The bar lies on the shield meter by design, so it stays out of the list above, where
    // expectApart would reject it. It is checked in the meter's own space, with the meter's corner
    // at 0,0.
    const LayoutBox barBox =
        LayoutBox::anchored(0.65f * shield.width, 0.52f * shield.height, bar, 0.5f, 0.5f);
    EXPECT_TRUE(LayoutBox::anchored(0, 0, shield, 0, 0).contains(barBox))
        << "the shield bar leaves its meter";
}

// Positions are chained downwards: the header fixes the popup, and inside the popup each item is
// placed from the one above it. A taller title or resume button therefore pushes the home button
// towards the lower edge.
TEST_F(ScreenLayoutTest, ThePausePopupHoldsItsButtonsBelowItsHeader) {
    const engine::Size header = frameSize("QZTopContentsColmRight.png"),
                       panel = frameSize("QZPausePopup.png");
    const engine::Size resume = frameSize("QZPalyBtn.png"), button = frameSize("QZCommonBtn.png");
    // Subtracting both half heights and 50 leaves a gap of 50 between the header's lower edge and
    // the popup's top.
    const float panelY = 0.83f * kH - (header.height / 2 + panel.height / 2 + 50);
    // The title's centre is 0.6 of its height below the popup's top, which leaves a margin of 0.1
    // of that height above it.
    const float title = labelHeight("PAUSED", 60), titleY = panel.height - 0.6f * title;
    const float resumeY = titleY - (title / 2 + resume.height / 2 + 15);
    const float replayY = resumeY - (resume.height / 2 + button.height / 2 + 15);
    // Replay and home use the same frame, so their two half heights add up to one whole button
    // height.
    const float homeY = replayY - (button.height + 15);
    const LayoutBox panelBox = LayoutBox::anchored(kW / 2, panelY, panel, 0.5f, 0.5f);
    expectInside(
        {{"header", LayoutBox::anchored(0.99f * kW, 0.83f * kH, header, 1, 0.5f)}, {"popup", panelBox}},
        kScreen, "the screen");
    // These boxes are in the popup's space. The title is given a width of 1 because only its
    // height was measured, so for the title this checks the vertical fit.
    expectInside({{"title", LayoutBox::anchored(panel.width / 2, titleY, {1, title}, 0.5f, 0.5f)},
                  {"resume", LayoutBox::anchored(panel.width / 2, resumeY, resume, 0.5f, 0.5f)},
                  {"replay", LayoutBox::anchored(panel.width / 2, replayY, button, 0.5f, 0.5f)},
                  {"home", LayoutBox::anchored(panel.width / 2, homeY, button, 0.5f, 0.5f)}},
                 LayoutBox::anchored(0, 0, panel, 0, 0), "the pause popup");
    EXPECT_FALSE(panelBox.overlaps(LayoutBox::anchored(0.99f * kW, 0.83f * kH, header, 1, 0.5f)));
}

// The choices run downwards from the watch button at 0.7 of the popup's height, and the logo hangs
// outside, under the popup.
TEST_F(ScreenLayoutTest, TheRevivePopupStacksItsChoicesAboveItsLogo) {
    const engine::Size header = frameSize("QZTopContentsColmLeft.png"), panel = frameSize("QZPausePopup.png");
    const engine::Size button = frameSize("QZCommonBtn.png"), giveUp = frameSize("GiveUp_Btn.png");
    const engine::Size logo = frameSize("QZX_logo.png");
    // The whole header height is subtracted although the header is centred on 0.83 of the screen
    // height, so the popup starts half a header height below the header's lower edge.
    const float panelY = 0.83f * kH - (header.height + panel.height / 2);
    // The word between the two buttons has no box of its own. Its height only pushes the revive
    // and give up buttons further down, with 10 points on either side of it.
    const float orHeight = labelHeight("OR", 40);
    const float watchY = 0.7f * panel.height, orY = watchY - (button.height / 2 + orHeight / 2 + 10);
    const float reviveY = orY - (orHeight / 2 + button.height / 2 + 10);
    const float giveUpY = reviveY - (button.height / 2 + giveUp.height / 2 + 10);
    const LayoutBox panelBox = LayoutBox::anchored(kW / 2, panelY, panel, 0.5f, 0.5f);
    // The logo's top edge is the popup's bottom edge, so this also checks that enough screen is
    // left under the popup for the logo.
    expectInside({{"header", LayoutBox::anchored(0, 0.83f * kH, header, 0, 0.5f)},
                  {"popup", panelBox},
                  {"logo", LayoutBox::anchored(kW / 2, panelBox.bottom, logo, 0.5f, 1)}},
                 kScreen, "the screen");
    expectInside({{"watch ad", LayoutBox::anchored(panel.width / 2, watchY, button, 0.5f, 0.5f)},
                  {"revive", LayoutBox::anchored(panel.width / 2, reviveY, button, 0.5f, 0.5f)},
                  {"give up", LayoutBox::anchored(panel.width / 2, giveUpY, giveUp, 0.5f, 0.5f)}},
                 LayoutBox::anchored(0, 0, panel, 0, 0), "the revive popup");
}

TEST_F(ScreenLayoutTest, TheGameOverPopupFitsItsSixButtonsAndItsHeaders) {
    const engine::Size popup = frameSize("GameOverPopup.png"), retry = frameSize("RetryBtn.png");
    const engine::Size round = frameSize("QZRoundBtn.png"), button = frameSize("QZCommonBtn.png");
    const engine::Size fb = frameSize("FB_Share_btn.png"), gplus = frameSize("G+_btn.png");
    const engine::Size left = frameSize("QZTopContentsColmLeft.png"),
                       right = frameSize("QZTopContentsColmRight.png");
    const float replayX = 0.48f * popup.width, replayY = 0.35f * popup.height;
    // The full height of the retry frame is used although the button is drawn at 0.75 of it.
    // Upgrade's top edge then clears the drawn button as long as 0.2 of the upgrade button's
    // height is no more than 0.125 of the retry frame's height.
    const float upgradeY = replayY - retry.height / 2 - 0.3f * button.height;
    // All six boxes are in the popup's space. Home and leaderboard are also spaced from the
    // unscaled retry width, so the visible gap on each side is 10 plus 0.125 of that width. The
    // two share buttons hang 10 below upgrade, and only their sideways offsets keep them apart.
    const std::vector<Named> buttons = {
        {"replay",
         LayoutBox::anchored(replayX, replayY, {retry.width * 0.75f, retry.height * 0.75f}, 0.5f, 0.5f)},
        {"home",
         LayoutBox::anchored(replayX + retry.width / 2 + round.width / 2 + 10, replayY, round, 0.5f, 0.5f)},
        {"leaderboard",
         LayoutBox::anchored(replayX - retry.width / 2 - round.width / 2 - 10, replayY, round, 0.5f, 0.5f)},
        {"upgrade", LayoutBox::anchored(replayX, upgradeY, button, 0.5f, 0.5f)},
        {"facebook", LayoutBox::anchored(replayX - 0.2f * button.width,
                                         upgradeY - button.height / 2 - fb.height / 2 - 10, fb, 0.5f, 0.5f)},
        {"google+",
         LayoutBox::anchored(replayX + 0.4f * gplus.width,
                             upgradeY - button.height / 2 - gplus.height / 2 - 10, gplus, 0.5f, 0.5f)},
    };
    expectInside(buttons, LayoutBox::anchored(0, 0, popup, 0, 0), "the game over popup");
    expectApart(buttons);
    // With the popup centred on the screen, this is 20 above its top edge, or 626 plus half the
    // popup's height.
    const float headerY = kH / 2 + popup.height / 2 + 20;
    // Both headers stand at the same height, so only their widths separate them: one starts at
    // 7.68 and the other ends at 768, which leaves 760.32 for the two together.
    const std::vector<Named> headers = {{"collected", LayoutBox::anchored(0.01f * kW, headerY, left, 0, 0)},
                                        {"total", LayoutBox::anchored(kW, headerY, right, 1, 0)}};
    expectInside(headers, kScreen, "the screen");
    expectApart(headers);
}

// The home buttons are round: each small one sits diagonally below the play button, so they
// are compared as circles (the play button pulses to 1.1 of its size).
TEST_F(ScreenLayoutTest, TheHomeButtonsSitInARowUnderThePlayButton) {
    const engine::Size play = frameSize("PlayBtn.png"), ach = frameSize("AchievemntIcon.png");
    const engine::Size lb = frameSize("LB_btn.png"), store = frameSize("StoreBtn.png");
    const engine::Size settings = frameSize("SettngsBtn.png"), free = frameSize("FreeHeartsBtn.png");
    const float playX = kW / 2, playY = 1.25f * play.height,
                rowY = playY - (play.height / 2 + 0.1f * ach.height);
    // The 0.2 puts the small button's centre just outside the play button's edge, so 0.3 of its
    // width reaches under the play button. Their rectangles overlap there, which is why plain
    // boxes would not do.
    const float achX = playX - (play.width / 2 + 0.2f * ach.width),
                lbX = playX + play.width / 2 + 0.2f * lb.width;
    // The radius is taken from the frame's width alone, so the height of a frame does not enter
    // the distance check.
    struct Circle {
        const char* name;
        float x, y, radius;
    };
    // Store and settings sit one neighbour's width further out. Store therefore clears
    // achievements as long as it is not wider than that button, give or take the tolerance below.
    const Circle circles[] = {{"play", playX, playY, 1.1f * play.width / 2},
                              {"achievements", achX, rowY, ach.width / 2},
                              {"leaderboard", lbX, rowY, lb.width / 2},
                              {"store", achX - ach.width, rowY, store.width / 2},
                              {"settings", lbX + lb.width, rowY, settings.width / 2}};
    for (std::size_t i = 0; i < std::size(circles); ++i) {
        const Circle& a = circles[i];
        EXPECT_TRUE(kScreen.contains({a.x - a.radius, a.x + a.radius, a.y - a.radius, a.y + a.radius}))
            << a.name;
        for (std::size_t j = i + 1; j < std::size(circles); ++j) {
            const Circle& b = circles[j];
            // Two circles are apart when their centres are at least the sum of the radii away from
            // each other. The half point allows for rounding when they just touch, as two circles
            // 100 wide with centres 100 apart do.
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y) + 0.5f, a.radius + b.radius)
                << a.name << " covers " << b.name;
        }
    }
    // Compared with the screen only. Its left edge is 0.1 of its width from the side and its top
    // 0.2 of its height below the screen's top.
    EXPECT_TRUE(
        kScreen.contains(LayoutBox::anchored(0.6f * free.width, kH - 0.7f * free.height, free, 0.5f, 0.5f)));
}

TEST_F(ScreenLayoutTest, TheSettingsButtonsStackAboveTheBackButton) {
    const engine::Size title = frameSize("QZTitleColm.png"), column = frameSize("QZRightTopColm.png");
    const engine::Size button = frameSize("QZCommonBtn.png"), back = frameSize("QZRoundBtn.png");
    const float columnY = 0.85f * kH - 1.5f * title.height;
    // Not const, because the loop below appends the stacked buttons so that all of them are
    // compared together.
    std::vector<Named> boxes = {{"title", LayoutBox::anchored(kW / 2, 0.9f * kH, title, 0.5f, 1)},
                                {"music column", LayoutBox::anchored(0, columnY, column, 0, 0.5f)},
                                {"sound column", LayoutBox::anchored(kW, columnY, column, 1, 0.5f)},
                                {"back", LayoutBox::anchored(0.1f * kW, back.height, back, 0.5f, 0.5f)}};
    // The first button's centre lies a whole column height plus 10 below the columns' centre line,
    // and each later one is a button height plus 10 lower.
    float y = columnY - column.height - 10;
    for (const char* name : {"tutorial", "credits", "story", "rate", "login"}) {
        boxes.push_back({name, LayoutBox::anchored(kW / 2, y, button, 0.5f, 0.5f)});
        y -= button.height + 10;
    }
    expectInside(boxes, kScreen, "the screen");
    expectApart(boxes);
}

TEST_F(ScreenLayoutTest, TheShopPanelHoldsFourColumnsBetweenTitleAndBackButton) {
    const engine::Size title = frameSize("QZTitleColm.png"), panel = frameSize("QZPopupCommon.png");
    const engine::Size tab = frameSize("QZLeftTab.png"), side = frameSize("QZSideColmLeft.png");
    const engine::Size column = frameSize("QZPopupSubColms.png"), back = frameSize("QZRoundBtn.png");
    const float restingY = 0.85f * kH;
    // The panel's centre is 0.95 of its height below the title's top line, so its upper edge is
    // 0.45 of its height below that line. The title has to fit into that space, and so does the
    // tab, which stands on the panel's upper edge.
    const LayoutBox panelBox =
        LayoutBox::anchored(kW / 2, restingY - 0.95f * panel.height, panel, 0.5f, 0.5f);
    const std::vector<Named> boxes = {
        {"title", LayoutBox::anchored(kW / 2, restingY, {title.width * 0.8f, title.height * 0.8f}, 0.5f, 1)},
        {"panel", panelBox},
        {"tab", LayoutBox::anchored(panelBox.left + 0.01f * panel.width, panelBox.top, tab, 0, 0)},
        {"free hearts column", LayoutBox::anchored(1, 0.83f * kH, side, 0, 1)},
        {"balance column", LayoutBox::anchored(kW, 0.83f * kH, side, 1, 1)},
        {"back", LayoutBox::anchored(0.1f * kW, back.height, back, 0.5f, 0.5f)},
    };
    expectInside(boxes, kScreen, "the screen");
    expectApart(boxes);
    // The scrolled area is 1.33 times as wide as the view. A row needs a margin of 0.01 of the
    // view, four columns and three gaps of 13. With a panel 700 wide, the view would be 600 and
    // the inner width 798, so a column could be at most 188.25 wide.
    const float scrollWidth = panel.width - 100, inner = 1.33f * scrollWidth;
    EXPECT_LE(0.01f * scrollWidth + 4 * column.width + 3 * 13, inner)
        << "the fourth upgrade column does not fit";
    EXPECT_LE(column.height, panel.height) << "an upgrade column is taller than its panel";
}

TEST_F(ScreenLayoutTest, TheStoryAndTutorialArtFitsTheScreen) {
    float stacked = 0;
    for (const char* comic : {"Comic03.png", "Comic04.png", "Comic05.png"}) {
        // Heights are added up because the three panels share one page, while each width is held
        // against the screen separately.
        stacked += frameSize(comic).height;
        EXPECT_LE(frameSize(comic).width, kW) << comic;
    }
    EXPECT_LE(stacked, kH) << "the second story page stacks three panels on one screen";
    const engine::Size holder = frameSize("TextHolderBig2.png");
    EXPECT_LE(holder.width, kW);
    EXPECT_GT(holder.width - 50, 0) << "the tutorial text is laid out 50 points narrower than its holder";
}

}  // namespace
}  // namespace assetstest
