/*
 * Adds the menu part to a state line by asking the scene on the stage for its flags through const
 * pointers. writeMenuIfAny looks for the shop and the home scene, and opens the "menu" object once
 * one of them is found. writeShop and writeHome then fill that object through the same writer,
 * closing what they open, so the caller can close its own object right after them.
 */
#include "tools/driver/MenuReport.h"

#include "engine/scene/Scene.h"
#include "menus/QZHomeScene.h"
#include "menus/QZShopScene.h"
#include "tools/driver/JsonWriter.h"

namespace driver {

namespace {

// Entries follow the order of QZShopScene::PowerUp, because writeShop uses one index both for the
// key and, cast, for the power-up. Reordering the enum without this list would file values under
// the wrong key.
constexpr const char* kPowerUpNames[QZShopScene::kPowerUpCount] = {"wingyHeart", "shield", "superBlast",
                                                                   "heartyHeart"};

void writeHome(JsonWriter& json, const QZHomeScene& home) {
    json.key("home")
        .beginObject()
        .field("freeHeartsVideoPending", home.isFreeHeartsVideoPending())
        .field("congratsPopupOpen", home.isCongratsPopupOpen())
        .field("exitPopupOpen", home.isExitPopupOpen())
        .field("permissionPopupOpen", home.isPermissionPopupOpen())
        .field("gamesServicesOpening", home.isGamesServicesOpening())
        .endObject();
}

void writeShop(JsonWriter& json, const QZShopScene& shop) {
    json.key("shop").beginObject();
    for (int index = 0; index < QZShopScene::kPowerUpCount; ++index) {
        auto powerUp = static_cast<QZShopScene::PowerUp>(index);
        json.key(kPowerUpNames[index])
            .beginObject()
            .field("level", QZShopScene::levelOf(powerUp))
            .field("cost", shop.costOf(powerUp))
            .field("videoPending", shop.isVideoPending(powerUp))
            .field("buyButton", shop.buyButton(powerUp) != nullptr)
            .field("watchAdButton", shop.watchAdMenu(powerUp) != nullptr)
            .endObject();
    }
    // Without a scroll view the position is written as 0.0, so a zero does not prove that a view
    // exists.
    json.field("freeHeartsVideoPending", shop.isFreeHeartsVideoPending())
        .field("popupOpen", shop.isPopupOpen())
        .field("scrollX", shop.scrollView() ? shop.scrollView()->getInnerContainerPosition().x : 0.0f)
        .field("arrowPointsLeft", shop.isArrowMirrored())
        .endObject();
}

}  // namespace

void writeMenuIfAny(JsonWriter& json, engine::Scene& runningScene) {
    // The shop is matched against the running scene itself, the home scene against its direct
    // children; deeper nodes are not searched.
    const auto* shop = dynamic_cast<const QZShopScene*>(static_cast<engine::Node*>(&runningScene));
    const QZHomeScene* home = nullptr;
    for (engine::Node* child : runningScene.getChildren())
        if ((home = dynamic_cast<const QZHomeScene*>(child))) break;
    // Leaving before the key is written keeps the caller's object free of an empty "menu".
    if (shop == nullptr && home == nullptr) return;
    json.key("menu").beginObject();
    if (shop) writeShop(json, *shop);
    if (home) writeHome(json, *home);
    json.endObject();
}

}  // namespace driver
