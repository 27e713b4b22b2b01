/*
 * Plays a short comic as a layer of sliding panels and then replaces the running scene with the
 * settings scene. Creation builds the background, the skip button and page one straight away, and
 * the rest is driven by timed action sequences: the last step of page one's sequence builds page
 * two, and the last step of page two's sequence leaves. A tap on skip or a key release can cut
 * this short at any point, and every exit goes through one guarded method. The panels are made
 * from a shared sprite sheet, which has to stay loaded until page two has been built.
 */
#include "menus/QZStoryScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Factory.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "menus/QZSettingScene.h"
#include "runui/QZSoundManager.h"

using engine::Director;

namespace {

constexpr float kSlideTime = 0.3f;
constexpr float kPauseTime = 1.5f;
constexpr float kHoldTime = 3.0f;
constexpr float kLastHoldExtra = 2.0f;  // the second page stays h + 2 s
constexpr const char* kBackground = "Bg.png";
constexpr const char* kSkipFrame = "SkipBtn.png";
constexpr const char* kComic01 = "Comic01.png";
constexpr const char* kComic02 = "Comic02.png";
constexpr const char* kComic03 = "Comic03.png";
constexpr const char* kComic04 = "Comic04.png";
constexpr const char* kComic05 = "Comic05.png";
constexpr int kPanelZOrder = 20;
constexpr int kSkipZOrder = 21;
constexpr engine::Vec2 kCentreAnchor{0.5f, 0.5f};

engine::Vec2 origin() { return Director::getInstance()->getVisibleOrigin(); }
engine::Size visible() { return Director::getInstance()->getVisibleSize(); }
engine::Vec2 centre() { return {origin().x + visible().width / 2, origin().y + visible().height / 2}; }

engine::FiniteTimeAction* wait(float seconds) { return engine::DelayTime::create(seconds); }

}  // namespace

QZStoryScene::QZStoryScene() : _slideTime(kSlideTime), _pauseTime(kPauseTime), _holdTime(kHoldTime) {}

// Null comes back only when the scene itself cannot be made; if the layer fails, the caller gets
// an empty scene.
engine::Scene* QZStoryScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (QZStoryScene* layer = create()) scene->addChild(layer);
    return scene;
}

QZStoryScene* QZStoryScene::create() {
    auto* layer = new QZStoryScene();
    return engine::finishCreate(layer, layer->init());
}

// The panels are sprite frames of the story sheet, which the settings scene keeps loaded while
// this scene is made; the scene loads it again when it enters.
bool QZStoryScene::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kStorySheet);
    // The background shares z-order 20 with the panels, so it has to be added before them to lie
    // underneath. The skip button sits at 21 and stays above panels added later.
    storySceneUI();
    addfirstImages();
    return true;
}

void QZStoryScene::onEnter() {
    Layer::onEnter();
    // Leaving drops the sheet, so each entry loads it again. Page two creates its sprites from
    // these frames seconds after the scene has started, long after init has returned.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(kStorySheet);
    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener,
                                                                                          this);
}

void QZStoryScene::onExit() {
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(kStorySheet);
    Layer::onExit();
}

void QZStoryScene::storySceneUI() {
    engine::ui::Scale9Sprite* background = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackground);
    background->setContentSize(visible());
    background->setPosition(centre());
    addChild(background, kPanelZOrder);
    engine::MenuItemSprite* skip =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kSkipFrame), nullptr,
                                       [this](engine::Ref*) { onclickSkip(); });
    skip->setAnchorPoint({0.5f, 0.5f});
    // The centre lies one full button size in from the bottom right corner, which leaves a margin
    // of half a button: a 100 by 60 button keeps 50 to the right and 30 below.
    skip->setPosition(origin().x + visible().width - skip->getContentSize().width,
                      origin().y + skip->getContentSize().height);
    skip->setPressEffectEnabled(true);
    engine::Menu* menu = engine::Menu::create({skip});
    menu->setPosition(0, 0);
    addChild(menu, kSkipZOrder);
}

// The start x puts the panel's left edge exactly on the right screen edge, which holds only for an
// anchor with x 0.5, as both anchors used here have. The caller's y is where that anchor sits.
engine::Node* QZStoryScene::addPanelOffRight(const char* frame, float y, engine::Vec2 anchor) {
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(frame);
    panel->setAnchorPoint(anchor);
    panel->setPosition(origin().x + visible().width + panel->getContentSize().width / 2, y);
    addChild(panel, kPanelZOrder);
    return panel;
}

// Page one: Comic01 slides to the centre; after 2m + p Comic02 slides in below the centre
// line while Comic01 rises; Comic01 then holds h and hands over to page two (t = 5.4 s).
void QZStoryScene::addfirstImages() {
    float m = _slideTime;
    float beforeSecond = 2 * m + _pauseTime;
    engine::Node* first = addPanelOffRight(kComic01, centre().y, kCentreAnchor);
    first->setTag(kFirstPanelTag);
    // The top-centre anchor makes this panel hang down from the centre line, so it ends below the
    // line although its target is the centre itself.
    engine::Node* second = addPanelOffRight(kComic02, centre().y, {0.5f, 1.0f});
    second->setTag(kSecondPanelTag);
    // The centre ends 0.4 of the panel's height below the top edge. With a view 1000 high and a
    // panel of 500 that is y 800, so its lower edge at 550 clears the second panel's top at 500.
    float raisedY = origin().y + visible().height - 0.4f * first->getContentSize().height;
    first->runAction(engine::MoveTo::create(m, centre()));
    // Runs alongside the slide above. The slide ends at 0.3 s and this sequence first moves the
    // panel at 2.1 s, so the two never set its position at the same time.
    first->runAction(engine::Sequence::create(
        {wait(beforeSecond), engine::MoveTo::create(m, {centre().x, raisedY}), wait(_holdTime),
         engine::CallFunc::create([this] { addSecoundImages(); })}));
    second->runAction(engine::Sequence::create({wait(beforeSecond), engine::MoveTo::create(m, centre())}));
}

// Page two: Comic03 slides in low; after 2m + p it rises by Comic04's height while Comic04
// slides in below it; after 8m + p the three panels stack around the centre (Comic05 coming
// in under Comic04); Comic04 then holds h + 2 s and the scene leaves.
void QZStoryScene::addSecoundImages() {
    // The call comes from the last step of the first panel's own sequence, so no steps remain when
    // that panel is removed.
    removeChildByTag(kFirstPanelTag);
    removeChildByTag(kSecondPanelTag);
    float m = _slideTime;
    float lowY = origin().y + 0.4f * visible().height;
    float secondMove = 2 * m + _pauseTime;
    float stackMove = 8 * m + _pauseTime;
    engine::Node* third = addPanelOffRight(kComic03, lowY, kCentreAnchor);
    engine::Node* fourth = addPanelOffRight(kComic04, lowY, kCentreAnchor);
    engine::Node* fifth = addPanelOffRight(kComic05, origin().y + 0.15f * visible().height, kCentreAnchor);
    float h3 = third->getContentSize().height;
    float h4 = fourth->getContentSize().height;
    float h5 = fifth->getContentSize().height;
    engine::Vec2 k = centre();

    third->runAction(engine::MoveTo::create(m, {k.x, lowY}));
    third->runAction(
        engine::Sequence::create({wait(secondMove), engine::MoveTo::create(m, {k.x, lowY + h4})}));
    // Half of each height puts the panel's lower edge on the upper edge of the centred one. With
    // h3 200 and h4 300 the centre is 250 above the middle, spanning 150 to 350, while the fourth
    // panel reaches up to 150.
    third->runAction(
        engine::Sequence::create({wait(stackMove), engine::MoveTo::create(m, {k.x, k.y + h4 / 2 + h3 / 2})}));
    fourth->runAction(engine::Sequence::create({wait(secondMove), engine::MoveTo::create(m, {k.x, lowY})}));
    // With the default times the stack forms from 3.9 to 4.2 s and holds 5 s, so the scene leaves
    // 9.2 s after page two begins, about 14.6 s after the start.
    fourth->runAction(engine::Sequence::create({wait(stackMove), engine::MoveTo::create(m, k),
                                                wait(_holdTime + kLastHoldExtra),
                                                engine::CallFunc::create([this] { moveToSettingScene(); })}));
    fifth->runAction(
        engine::Sequence::create({wait(stackMove), engine::MoveTo::create(m, {k.x, k.y - h4 / 2 - h5 / 2})}));
}

// The timer, the skip button and the keys can all arrive here. The flag lets the first one
// through, so only one settings scene is created and later calls do nothing.
void QZStoryScene::moveToSettingScene() {
    if (_leaving) return;
    _leaving = true;
    Director::getInstance()->replaceScene(QZSettingScene::createScene());
}

void QZStoryScene::onclickSkip() {
    QZSoundManager::create()->ButtonTapSound();
    moveToSettingScene();
}

void QZStoryScene::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) QZSoundManager::create()->ButtonTapSound();
    moveToSettingScene();
}
