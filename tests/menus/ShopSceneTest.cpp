// The shop: the four columns from the upgrade table, buying with hearts, the free-level and
// free-hearts videos, the scroll side kept across a purchase, the Back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QZMainDataManager.h"
#include "app/QZSettingsCatalogue.h"
#include "engine/content/FileUtils.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"
#include "menus/QZHomeScene.h"
#include "menus/QZShopScene.h"
#include "tests/menus/MenuFixture.h"
#include "tests/platform/TestJavaVM.h"

namespace {

using PowerUp = QZShopScene::PowerUp;

// The bridge query for a ready video; tests that need the watch-ad buttons to start one answer it
// true. A test writes the levels it wants into the settings, opens the shop through openShop, and
// then taps a button, calls a handler or simulates the end of a video. The results are read from
// three places that must agree: the stored levels and hearts, what the scene shows, and the events
// sent. The balance may also be set after opening, because a purchase reads it when it happens.
constexpr const char* kVideoAvailable = "TolmekMediationSDK.isVideoAvailable";
// The shipped table's cost of the wingy heart's first upgrade.
constexpr int kWingyHeartFirstCost = 300;

// The stored level counts behind the four columns. Two names differ from their column:
// WingyHeart's level is kept in NumOfJagguUpgrade and SuperBlast's in NumOfSlowMoUpgrade.
const settings::IntSetting* const kLevelKeys[] = {&settings::NumOfJagguUpgrade, &settings::NumOfSheildUpgrade,
                                                  &settings::NumOfSlowMoUpgrade,
                                                  &settings::NumOfHeartyHeartUpgrade};

// The first label showing `text` under `node`, or null.
engine::Label* labelShowing(engine::Node* node, const std::string& text) {
    // The whole string has to match, and the node itself is tried before its children.
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text) return label;
    // Depth first in child order, so the first match ends the search even if the text appears
    // again later.
    for (engine::Node* child : node->getChildren())
        if (engine::Label* found = labelShowing(child, text)) return found;
    return nullptr;
}

class ShopSceneTest : public MenuFixture {
protected:
    QZShopScene* openShop() {
        // Has to precede createScene: the upgrade manager outlives a test, and the columns would
        // otherwise be built from the counts an earlier test left in it. For the same reason a
        // test stores its levels before calling openShop.
        reloadUpgradeLevels();
        show(QZShopScene::createScene());
        step(70);  // the slides and the column widening end
        takeEvents();
        takeBridgeCalls();
        return running<QZShopScene>();
    }
    // Takes every recorded event and drops those with other names, so a second call for another
    // name finds only what was sent in between.
    static std::vector<SentEvent> eventsNamed(const std::string& name) {
        std::vector<SentEvent> found;
        for (const SentEvent& event : takeEvents())
            if (event.name == name) found.push_back(event);
        return found;
    }
    static float buyButtonShare(QZShopScene* shop, PowerUp powerUp) {
        // The button sits in a menu and the menu in the column, hence two parents up. The height
        // share is 0.08 while a watch-ad button stands above the buy button and 0.15 once the buy
        // button is alone.
        engine::Node* column = shop->buyButton(powerUp)->getParent()->getParent();
        return shop->buyButton(powerUp)->getPositionY() / column->getContentSize().height;
    }
};

TEST_F(ShopSceneTest, AFreshInstallShowsFourColumnsEachWithWatchAdAboveBuy) {
    QZShopScene* shop = openShop();
    for (int index = 0; index < QZShopScene::kPowerUpCount; ++index) {
        auto powerUp = static_cast<PowerUp>(index);
        SCOPED_TRACE(index);
        ASSERT_NE(shop->watchAdMenu(powerUp), nullptr);
        // Tags run consecutively in the order of the enum, so reordering PowerUp also moves the
        // tags.
        EXPECT_EQ(shop->watchAdMenu(powerUp)->getTag(), QZShopScene::kFirstWatchAdTag + index);
        ASSERT_NE(shop->buyButton(powerUp), nullptr);
        EXPECT_FLOAT_EQ(buyButtonShare(shop, powerUp), 0.08f);
        EXPECT_EQ(shop->upgradeBar(powerUp)->getPercent(), 0);
        // The bar is full at level 4, although the table still sells one more level after that.
        EXPECT_EQ(shop->upgradeBar(powerUp)->getMaxPercent(), 4);
        EXPECT_GT(shop->costOf(powerUp), 0);
        EXPECT_EQ(shop->costLabel(powerUp)->getString(), std::to_string(shop->costOf(powerUp)));
    }
    EXPECT_EQ(shop->costOf(QZShopScene::WingyHeart), kWingyHeartFirstCost);
    EXPECT_EQ(shop->balanceLabel()->getString(), "0");
    EXPECT_FALSE(settings::isAllPowerUpUpgraded.get());
}

// Each description is set as large as its column lets it, never below the smallest readable
// size on a phone (a phone 1080 pixels wide draws a design point as 1.4 pixels), and ends above
// the column's upgrade bar.
TEST_F(ShopSceneTest, DescriptionsAreReadableAndEndAboveTheirBar) {
    // At 1.4 pixels a point, 17 points come to 23.8 pixels on such a phone.
    constexpr float kSmallestReadable = 17.0f;  // design points
    QZShopScene* shop = openShop();
    for (int index = 0; index < QZShopScene::kPowerUpCount; ++index) {
        auto powerUp = static_cast<PowerUp>(index);
        SCOPED_TRACE(index);
        engine::Node* column = shop->upgradeBar(powerUp)->getParent();
        engine::Label* description = nullptr;
        // The description has no accessor, so the label with the longest text in the column is
        // taken for it; on a tie the earlier one stays.
        for (engine::Node* child : column->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child);
                label && (!description || label->getString().size() > description->getString().size()))
                description = label;
        ASSERT_NE(description, nullptr);
        EXPECT_GE(description->getFontSize(), kSmallestReadable);
        EXPECT_GT(description->getFontSize(), 15.0f) << "larger than the 15 points they had";
        // The label's position is its top edge, so the whole height is subtracted, while the bar's
        // position is its middle, so half its height is added.
        float bottom = description->getPositionY() - description->getContentSize().height;
        float barTop = shop->upgradeBar(powerUp)->getPositionY() +
                       shop->upgradeBar(powerUp)->getContentSize().height / 2;
        EXPECT_GE(bottom, barTop) << description->getString();
    }
}

// The tab's caption is drawn over the highlighted tab image that replaces the plain one.
TEST_F(ShopSceneTest, TheTabCaptionDrawsAboveTheHighlightedTab) {
    QZShopScene* shop = openShop();
    // The first pass checks the shop as it opens, the second after a tap on the tab; the tab must
    // be highlighted in both.
    for (int opened = 0; opened < 2; ++opened) {
        SCOPED_TRACE(opened);
        if (opened) shop->onclickPowerUpButton();
        // Looked up anew in each pass, since the tap may have replaced the nodes.
        engine::Label* caption = labelShowing(shop, "POWERUP UPGRADE");
        ASSERT_NE(caption, nullptr);
        auto* tab = dynamic_cast<engine::MenuItemSprite*>(caption->getParent());
        ASSERT_NE(tab, nullptr);
        auto* image = dynamic_cast<engine::Sprite*>(tab->getNormalImage());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getSpriteFrame(),
                  engine::SpriteFrameCache::shared().getSpriteFrameByName("QZLeftTabHvr.png"));
        const std::vector<engine::Node*>& order = tab->getChildren();
        // The index in the child list stands for drawing order, with later children on top. A node
        // that is not in the list gets the list's size, so a missing caption would pass the
        // comparison below, but the caption was found through this very parent.
        auto at = [&](engine::Node* node) {
            return std::find(order.begin(), order.end(), node) - order.begin();
        };
        EXPECT_LT(at(image), at(caption));
    }
}

// The balance is checked before anything is spent; the "Buy" event goes out either way.
struct PurchaseCase {
    const char* what;
    int heartsShort;  // how many hearts below the cost the balance is
    bool bought;
};

TEST_F(ShopSceneTest, BuyingWithExactlyTheCostSucceedsAndWithOneHeartLessNothingChanges) {
    const PurchaseCase cases[] = {{"exactly the cost", 0, true}, {"one heart less", 1, false}};
    for (const PurchaseCase& row : cases) {
        SCOPED_TRACE(row.what);
        MenuFixture::SetUp();  // a new installation
        // This first visit only reads the cost at level 0; the balance is derived from it, so the
        // test survives a change of price in the table.
        int cost = openShop()->costOf(QZShopScene::Shield);
        settings::availableDiamonds.set(cost - row.heartsShort);
        // Opened again so that the balance label is built from the new balance.
        QZShopScene* shop = openShop();
        shop->onClickShieldUpgrade();
        step();
        std::vector<SentEvent> buys = eventsNamed("Non_IAP");
        ASSERT_GE(buys.size(), 1u);
        EXPECT_TRUE(hasPair(buys[0], "Action", "Buy"));
        EXPECT_TRUE(hasPair(buys[0], "Upgrade_type", "ShieldUpgrade"));
        // The event carries the price asked at the tap, not the price of the next level that the
        // column shows after a purchase.
        EXPECT_TRUE(hasPair(buys[0], "Currentupgrade_value", std::to_string(cost)));
        EXPECT_EQ(settings::NumOfSheildUpgrade.get(), row.bought ? 1 : 0);
        // A refused purchase leaves the balance at cost - 1, exactly as it was set.
        EXPECT_EQ(settings::availableDiamonds.get(), row.bought ? 0 : cost - 1);
        EXPECT_GE(settings::availableDiamonds.get(), 0);
        EXPECT_EQ(shop->upgradeBar(QZShopScene::Shield)->getPercent(), row.bought ? 1 : 0);
        // The free level by video is offered only before the first upgrade, so a purchase removes
        // that button and the buy button moves from 0.08 to 0.15.
        EXPECT_EQ(shop->watchAdMenu(QZShopScene::Shield) == nullptr, row.bought);
        EXPECT_FLOAT_EQ(buyButtonShare(shop, QZShopScene::Shield), row.bought ? 0.15f : 0.08f);
        EXPECT_EQ(shop->balanceLabel()->getString(), std::to_string(settings::availableDiamonds.get()));
    }
}

TEST_F(ShopSceneTest, ATappedBuyButtonSpendsTheCost) {
    QZShopScene* shop = openShop();
    // Set after the shop opened, so the purchase has to use the stored balance and not one
    // remembered from the opening.
    settings::availableDiamonds.set(1000);
    tapOn(shop->buyButton(QZShopScene::WingyHeart));
    EXPECT_EQ(settings::NumOfJagguUpgrade.get(), 1);
    // 1000 - 300 leaves 700.
    EXPECT_EQ(settings::availableDiamonds.get(), 1000 - kWingyHeartFirstCost);
    EXPECT_NE(shop->costOf(QZShopScene::WingyHeart), kWingyHeartFirstCost) << "the next level's cost shows";
}

TEST_F(ShopSceneTest, APurchaseAtTheRightEndKeepsTheRightEnd) {
    QZShopScene* shop = openShop();
    // No frame is stepped after the arrow, so the container must have moved at once. A negative x
    // means the content is shifted left and the right end is in view.
    shop->onClickOfArrow();
    ASSERT_LT(shop->scrollView()->getInnerContainerPosition().x, 0.0f);
    ASSERT_TRUE(shop->isArrowMirrored());
    // Enough for both purchases below, so neither can be refused for lack of hearts.
    settings::availableDiamonds.set(100000);
    shop->onClickHeartyHeartUpgrade();
    ASSERT_EQ(settings::NumOfHeartyHeartUpgrade.get(), 1);
    EXPECT_LT(shop->scrollView()->getInnerContainerPosition().x, 0.0f);
    EXPECT_TRUE(shop->isArrowMirrored());

    shop->onClickOfArrow();  // back to the left end
    // The same purchase from the left end shows that the side is really kept and not just set to
    // the right.
    shop->onClickHeartyHeartUpgrade();
    EXPECT_FLOAT_EQ(shop->scrollView()->getInnerContainerPosition().x, 0.0f);
    EXPECT_FALSE(shop->isArrowMirrored());
}

TEST_F(ShopSceneTest, TwoPendingVideosAreCreditedInTheFixedOrder) {
    JavaDoubles::answerBoolean(kVideoAvailable, true);
    QZShopScene* shop = openShop();
    shop->onClickSuperBlastWatchAdBtn();  // closed without the reward
    // Abandoning the video does not cancel the request: the super blast stays pending and is
    // credited further down.
    JavaDoubles::simulate("simulateVideoAbandoned");
    shop->onclickWingsWatchAddBtn();
    // Drops the events of both taps and of the abandoned video, so only those of the watched one
    // are counted.
    takeEvents();
    JavaDoubles::simulate("simulateVideoWatched");
    step();
    // The wings were tapped last but are credited first: the order among pending videos is fixed
    // and does not follow the taps.
    EXPECT_EQ(settings::NumOfJagguUpgrade.get(), 1);
    EXPECT_EQ(settings::NumOfSlowMoUpgrade.get(), 0);
    EXPECT_EQ(settings::availableDiamonds.get(), 0) << "a free level costs no hearts";
    EXPECT_EQ(shop->watchAdMenu(QZShopScene::WingyHeart), nullptr);
    EXPECT_FLOAT_EQ(buyButtonShare(shop, QZShopScene::WingyHeart), 0.15f);
    std::vector<SentEvent> ads = eventsNamed("Ads");
    ASSERT_EQ(ads.size(), 2u);  // the finish's, then the close's
    EXPECT_TRUE(hasPair(ads[0], "Ad crash", "Compleated"));
    EXPECT_TRUE(hasPair(ads[0], "Ad location", "WingyHeartUpgrade"));
    EXPECT_TRUE(hasPair(ads[1], "Ad crash", "Closed"));

    // The wings' request was used up by the first reward, so this one reaches the super blast.
    JavaDoubles::simulate("simulateVideoWatched");  // the super blast's still pending
    step();
    EXPECT_EQ(settings::NumOfSlowMoUpgrade.get(), 1);
    JavaDoubles::simulate("simulateVideoWatched");  // nothing pending: ignored
    step();
    EXPECT_EQ(settings::NumOfSlowMoUpgrade.get(), 1);
    EXPECT_EQ(settings::NumOfJagguUpgrade.get(), 1);
}

TEST_F(ShopSceneTest, FreeHeartsByVideoCreditAHundredAndOpenTheCongratsPopup) {
    JavaDoubles::answerBoolean(kVideoAvailable, true);
    QZShopScene* shop = openShop();
    tapOn(shop->freeHeartsButton());
    ASSERT_TRUE(shop->isFreeHeartsVideoPending());
    JavaDoubles::simulate("simulateVideoWatched");
    // Both reports arrive before a frame is stepped. They must be credited once, giving 100 hearts
    // and not 200.
    JavaDoubles::simulate("simulateVideoWatched");  // repeated before the reward shows
    step(5);
    EXPECT_EQ(settings::availableDiamonds.get(), 100);
    EXPECT_EQ(shop->balanceLabel()->getString(), "100");
    EXPECT_TRUE(shop->isPopupOpen());
    EXPECT_NE(shop->getChildByTag(QZShopScene::kCongratsPopupTag), nullptr);
    EXPECT_FALSE(shop->isFreeHeartsVideoPending());
    // A video is still available here, so only the open popup can be what stops the request.
    shop->onClickWatchAdFoDiamonds();  // ignored under the popup
    EXPECT_FALSE(shop->isFreeHeartsVideoPending());
    JavaDoubles::simulate("simulateVideoWatched");  // no video awaited: ignored
    step(5);
    EXPECT_EQ(settings::availableDiamonds.get(), 100);
}

TEST_F(ShopSceneTest, PastTheLastLevelNoBuyButtonAndAllAtFourMarksAllUpgraded) {
    for (const settings::IntSetting* key : kLevelKeys) key->set(4);
    // After the loop, which would otherwise set it back to 4.
    settings::NumOfSheildUpgrade.set(5);
    QZShopScene* shop = openShop();
    // The test never sets this flag; opening the shop with levels 4, 5, 4 and 4 does, so a level
    // above 4 counts as well.
    EXPECT_TRUE(settings::isAllPowerUpUpgraded.get());
    // The table's entries run from level 0 to level 4, so level 5 has no price and no button,
    // while a column at 4 can still be bought once.
    EXPECT_EQ(shop->buyButton(QZShopScene::Shield), nullptr);
    ASSERT_NE(shop->buyButton(QZShopScene::WingyHeart), nullptr) << "level 4 still has an entry";
    EXPECT_EQ(shop->watchAdMenu(QZShopScene::WingyHeart), nullptr);
    // With this many hearts, only the end of the table can be the reason for a refusal.
    settings::availableDiamonds.set(100000);
    shop->onClickShieldUpgrade();
    EXPECT_EQ(settings::NumOfSheildUpgrade.get(), 5) << "nothing beyond the table is bought";
    EXPECT_EQ(settings::availableDiamonds.get(), 100000);
}

TEST_F(ShopSceneTest, BackIsIgnoredUnderThePopupAndOtherwiseGoesHome) {
    QZShopScene* shop = openShop();
    // Opens the popup directly, without a video or a credit.
    shop->congratsPopupForFreeHeartFromAd();
    pressKey(engine::KeyCode::Back);
    step();
    EXPECT_EQ(running<QZShopScene>(), shop);
    // Closing the popup is what gives the Back key its effect again.
    shop->removeCongratsPopup();
    pressKey(engine::KeyCode::Back);
    step();
    EXPECT_NE(running<QZHomeScene>(), nullptr);
    EXPECT_EQ(QZMainDataManager::sharedManager()->previousSceneName, "Store_Scene");
    EXPECT_TRUE(eventsNamed("Non_IAP").empty()) << "the key sends no \"Back\" event";

    // A second visit for the button on the screen, which leads to the same place as the key but
    // does send one "Back" event.
    shop = openShop();
    tapOn(shop->backButton());
    step();
    EXPECT_NE(running<QZHomeScene>(), nullptr);
    std::vector<SentEvent> back = eventsNamed("Non_IAP");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(hasPair(back[0], "Action", "Back"));
}

// Whichever shop tap is the installation's first, it goes out as the store's action with what
// was tapped as the sub-action; later shop taps send no first-tap event.
TEST_F(ShopSceneTest, TheFirstShopTapNamesTheStoreAndWhatWasTapped) {
    struct Case {
        const char* subAction;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*tap)(QZShopScene*);
    };
    const Case cases[] = {
        {"Tap_PowerUpButton", [](QZShopScene* shop) { shop->onclickPowerUpButton(); }},
        {"Tap_WingyHeartUpgrade", [](QZShopScene* shop) { shop->onClickWingyHeartUpgrade(); }},
        {"Tap_ShieldUpgrade", [](QZShopScene* shop) { shop->onClickShieldUpgrade(); }},
        {"Tap_SuperBlastUpgrade", [](QZShopScene* shop) { shop->onClickSuperBlastUpgrade(); }},
        {"Tap_HeartyHeartUpgrade", [](QZShopScene* shop) { shop->onClickHeartyHeartUpgrade(); }},
        {"Tap_WingyHeartWatchAdBtn", [](QZShopScene* shop) { shop->onclickWingsWatchAddBtn(); }},
        {"Tap_ShieldWatchAdBtn", [](QZShopScene* shop) { shop->onClickShieldWatchAdBtn(); }},
        {"Tap_SuperBlastWatchAdBtn", [](QZShopScene* shop) { shop->onClickSuperBlastWatchAdBtn(); }},
        {"Tap_heartyHeart_WatchAdBtn", [](QZShopScene* shop) { shop->onClick_heartyHeart_WatchAdBtn(); }},
        {"Tap_Freehearts", [](QZShopScene* shop) { shop->onClickWatchAdFoDiamonds(); }},
        {"Tap_BackBtn", [](QZShopScene* shop) { shop->onClickBack(); }},
    };
    JavaDoubles::answerBoolean(kVideoAvailable, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subAction);
        QZShopScene* shop = openShop();
        // Set for each row, since the tap of the row before has cleared it, and only after the
        // shop opened, so that the tap is what uses it up.
        settings::First_Homescreen.set(true);
        c.tap(shop);
        std::vector<SentEvent> first = eventsNamed("First_Homescreen");
        ASSERT_EQ(first.size(), 1u);
        EXPECT_TRUE(hasPair(first[0], "Action", "Tap_Store")) << first[0].attributes;
        EXPECT_TRUE(hasPair(first[0], "Sub_Action", c.subAction)) << first[0].attributes;
        EXPECT_FALSE(settings::First_Homescreen.get());
        // Only the pointers are compared; the old shop must not be used once another scene runs.
        if (running<QZShopScene>() != shop) continue;  // Back left the shop
        c.tap(shop);
        EXPECT_TRUE(eventsNamed("First_Homescreen").empty());
    }
}

// A table without a power-up's entries is logged; that column offers nothing to buy and
// nothing is spent, the others work as usual.
TEST_F(ShopSceneTest, ATableMissingAPowerUpLogsItAndOffersNoPurchaseForIt) {
    // A table with one entry only: WingyHeart at level 0 for 10 hearts. The other three power-ups
    // are absent.
    folder.write("content/Plist/PowerupUpgradeDetails.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                 "<key>WingyHeart</key><dict><key>0</key><dict>"
                 "<key>coinsForWingyHeartUpgrade</key><integer>10</integer>"
                 "<key>wingyHeartHeight</key><integer>150</integer></dict></dict>"
                 "</dict></plist>\n");
    // The test folder is listed first, so its table is the one that is found.
    engine::FileUtils::shared().setSearchPaths({folder.file("content/"), "IPAD"});
    settings::availableDiamonds.set(50);
    QZShopScene* shop = openShop();
    std::vector<std::string> errors = logLines("shop");
    // One line for each absent power-up. The first names the key "Sheild", spelled as the table
    // spells it.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_NE(errors.front().find("\"Sheild\""), std::string::npos) << errors.front();
    EXPECT_EQ(shop->buyButton(QZShopScene::Shield), nullptr);
    shop->onClickShieldUpgrade();
    EXPECT_EQ(settings::NumOfSheildUpgrade.get(), 0);
    // All 50 hearts are still there, although the handler was called without a button to tap.
    EXPECT_EQ(settings::availableDiamonds.get(), 50);
    shop->onClickWingyHeartUpgrade();
    EXPECT_EQ(settings::NumOfJagguUpgrade.get(), 1);
    // 50 - 10 leaves 40: the column that has an entry sells as usual beside the empty ones.
    EXPECT_EQ(settings::availableDiamonds.get(), 40);
}

}  // namespace
