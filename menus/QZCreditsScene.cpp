/*
 * Builds the whole credits screen once, from two fixed tables of headings and lines. The layout
 * runs from the top down: `addTitle` reports the y of the title's lower edge, `addScrollPanel`
 * hangs the scroll view from it, and `addBlock` sets one table below each logo and hands back the
 * y from which the next logo is placed. These steps therefore depend on their order. The back
 * button and the keyboard listener both lead to `replaceScene` with the settings scene.
 */
#include "menus/QZCreditsScene.h"

#include <string>
#include <utility>

#include "engine/base/Factory.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "menus/QZMenuPopup.h"
#include "menus/QZSettingScene.h"
#include "runui/QZSoundManager.h"

using engine::Director;

namespace {

constexpr const char* kBackground = "CommonBg.png";
constexpr const char* kTitleFrame = "QZTitleColm.png";
constexpr const char* kTitleText = "CREDITS";
constexpr float kTitleTextSize = 60.0f;
const engine::Color4B kTitleOutline{135, 38, 166, 255};
constexpr int kTitleOutlineWidth = 2;
constexpr int kTitleZOrder = 10;
constexpr int kPanelZOrder = 12;
// Shares of the visible area; the width share is used again in `addBlock` as the wrapping width of
// a paragraph.
constexpr float kPanelWidthShare = 0.5f;
constexpr float kPanelHeightShare = 0.65f;
constexpr float kInnerHeightFactor = 2.2f;
constexpr float kHeadingSize = 40.0f;
// Warm gold: it reads on the dusk-purple backdrop, where a dark red was lost.
const engine::Color4B kHeadingColour{255, 201, 74, 255};
constexpr float kNameSize = 25.0f;
constexpr float kLogoGap = 5.0f;             // logo top to the content's top, logo to heading
constexpr float kHeadingGap = 45.0f;         // a heading below the line above it
constexpr float kNameGap = 48.0f;            // a name below the heading or the name above
constexpr float kAfterParagraphGap = 10.0f;  // the heading after the attribution text
// Compared letter for letter with the headings in the tables: "Production" gets the 45 gap before
// its first name, while "Development" or "TECHNICAL" gets 48. Respelling a heading can thus shift
// the lines below it.
constexpr const char* kProductionHeading = "Production";
constexpr const char* kRoundButton = "QZRoundBtn.png";
constexpr const char* kBackIcon = "QZBackIcon.png";

// Nodes added straight to the scene add this origin, as the visible area need not start at 0.
// Children of the title, the button and the panel use their parent's coordinates and leave it out.
engine::Vec2 origin() { return Director::getInstance()->getVisibleOrigin(); }
engine::Size visible() { return Director::getInstance()->getVisibleSize(); }

}  // namespace

// Our own team and our music: names and attribution are the studio's content.
const std::vector<QZCreditsScene::CreditBlock>& QZCreditsScene::publisherCredits() {
    // Built on the first call and kept until the program ends, so references and pointers to it
    // stay valid. The third value, `true`, marks a block as a paragraph; blocks without it hold
    // names.
    static const std::vector<CreditBlock> blocks{
        {"Production", {"Ilsa Marwood"}},
        {"Design", {"Tobin Achterberg"}},
        {"TECHNICAL", {"Ruhan Devkota"}},
        {"ANALYTICS", {"Maelis Varga"}},
        {"SOUNDS",
         {"\"Rooftop Sprint\" by Oskar Lindqvale (2016), licensed under Creative Commons: "
          "By Attribution 3.0 License, creativecommons.org/licenses/by/3.0/"},
         true},
        {"QA", {"Priya Okonkwo", "Jonas Feldhaus", "Carmen Aldeguer"}},
    };
    return blocks;
}

const std::vector<QZCreditsScene::CreditBlock>& QZCreditsScene::developerCredits() {
    static const std::vector<CreditBlock> blocks{
        {"Production", {"Hedda Brannvoll"}},
        {"Development", {"Kasimir Otieno", "Lena Szabados"}},
        {"ART", {"Noor Halvorsen", "Ewan Castellucci", "Mira Tanaka-Roe", "Dario Pellinen", "Saskia Mbeki"}},
        {"DESIGN", {"Aurelio Frankel"}},
        {"QA", {"Tuva Lindahl", "Bram Oyelaran"}},
    };
    return blocks;
}

QZCreditsScene* QZCreditsScene::createScene() {
    auto* scene = new QZCreditsScene();
    // The result of `initCredits` goes along with the scene, so a failed base `init` is reported
    // to `finishCreate`.
    return engine::finishCreate(scene, scene->initCredits());
}

QZCreditsScene::~QZCreditsScene() = default;

bool QZCreditsScene::initCredits() {
    if (!Scene::init()) return false;
    creditSceneUI();
    _keyboardListener = engine::EventListenerKeyboard::create();
    // The callback holds a plain `this`, so it must not run after the scene is gone; registering
    // it with this scene as its node ties the two together.
    _keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener,
                                                                                          this);
    return true;
}

void QZCreditsScene::creditSceneUI() {
    engine::ui::Scale9Sprite* background = engine::ui::Scale9Sprite::createWithSpriteFrameName(kBackground);
    // Stretched to the visible size and anchored at its lower left corner, so it covers exactly
    // the visible area.
    background->setContentSize(visible());
    background->setAnchorPoint({0.0f, 0.0f});
    background->setPosition(origin());
    addChild(background);
    // Filled in by `addTitle`, so the title has to be placed before the panel.
    float titleBottom = 0.0f;
    addTitle(titleBottom);
    addScrollPanel(titleBottom);
    addBackButton();
}

void QZCreditsScene::addTitle(float& titleBottom) {
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    title->setAnchorPoint({0.5f, 1.0f});
    // The anchor is at the top centre, so this y is the frame's upper edge, nine tenths of the way
    // up the visible area.
    title->setPosition(origin().x + 0.5f * visible().width, origin().y + 0.9f * visible().height);
    addChild(title, kTitleZOrder);
    engine::Label* text = engine::Label::createWithTTF(kTitleText, QZMenuPopup::kTitleFont, kTitleTextSize);
    text->setTextColor({255, 255, 255, 255});
    text->enableOutline(kTitleOutline, kTitleOutlineWidth);
    // Relative to the title frame, since the label is its child: centred across, slightly above
    // the middle.
    text->setPosition(title->getContentSize().width / 2, 0.55f * title->getContentSize().height);
    title->addChild(text);
    // With a visible height of 1000, origin 0 and a frame 100 high, the top is at 900 and this
    // gives 800.
    titleBottom = title->getPositionY() - title->getContentSize().height;
}

void QZCreditsScene::addScrollPanel(float titleBottom) {
    engine::Size size{kPanelWidthShare * visible().width, kPanelHeightShare * visible().height};
    _scroll = engine::ui::ScrollView::create();
    _scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    _scroll->setAnchorPoint({0.5f, 0.5f});
    _scroll->setContentSize(size);
    // The anchor is the centre, so 0.55 of the height leaves a gap of 0.05 below the title. For a
    // visible height of 1000 the panel is 650 high, its centre lies 357.5 below the title and its
    // upper edge 32.5 below.
    _scroll->setPosition(origin().x + 0.5f * visible().width, titleBottom - 0.55f * size.height);
    _scroll->setInnerContainerSize({size.width, kInnerHeightFactor * size.height});
    _scroll->setScrollBarEnabled(false);
    addChild(_scroll, kPanelZOrder);

    // Inner y grows upwards, so the layout starts near the full inner height and counts down. A
    // panel 650 high has 2.2 * 650 = 1430 inside, which puts the first logo's top at 1425.
    float top = _scroll->getInnerContainerSize().height - kLogoGap;
    // `top` carries over from the first pass to the second, which is what places the developer
    // block under the publisher block. The pairs hold pointers, so the tables are not copied.
    for (const auto& [logoFrame, blocks] :
         {std::pair{kPublisherLogo, &publisherCredits()}, std::pair{kDeveloperLogo, &developerCredits()}}) {
        engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName(logoFrame);
        logo->setAnchorPoint({0.5f, 1.0f});
        // The developer logo's top sits one logo height below the last publisher name.
        if (logoFrame == kDeveloperLogo) top -= logo->getContentSize().height;
        // For example, with the last publisher name at 500 and a developer logo 80 high, the
        // logo's top is at 420 and its first heading at 420 - 80 - 5 = 335.
        logo->setPosition(size.width / 2, top);
        _scroll->addChild(logo);
        top = addBlock(*blocks, logo->getPositionY() - logo->getContentSize().height - kLogoGap);
    }
}

// Returns the y of the last line placed (its anchor is at its top).
float QZCreditsScene::addBlock(const std::vector<CreditBlock>& blocks, float top) {
    // `y` is the top of the line placed last, since all labels here are anchored at their top
    // centre. From 1000, "Production" sits at 1000, its name at 955, the next heading at 910 and
    // that heading's first name at 862.
    float width = _scroll->getContentSize().width;
    float y = top;
    float bottomOfPrevious = top;  // the paragraph's bottom, when the last line was one
    bool first = true;
    bool afterParagraph = false;
    for (const CreditBlock& block : blocks) {
        // The first heading stays at `top`. Gaps normally run from top to top, which suits single
        // lines; a wrapped paragraph can be of any height, so the next heading is measured from
        // its bottom. A paragraph at 700 that is 90 high ends at 610, and the heading goes to 600.
        if (!first) y = afterParagraph ? bottomOfPrevious - kAfterParagraphGap : y - kHeadingGap;
        engine::Label* heading =
            engine::Label::createWithTTF(block.heading, QZMenuPopup::kTitleFont, kHeadingSize);
        heading->setTextColor(kHeadingColour);
        heading->setAnchorPoint({0.5f, 1.0f});
        heading->setPosition(width / 2, y);
        _scroll->addChild(heading);
        // Converted to a string because comparing two `const char*` would compare addresses, not
        // text.
        float gap = std::string(block.heading) == kProductionHeading ? kHeadingGap : kNameGap;
        afterParagraph = false;
        for (const char* text : block.lines) {
            y -= gap;
            // The heading's own gap applies to the first line only; further names are 48 apart.
            gap = kNameGap;
            // Only a paragraph gets a width, equal to the panel's, to wrap in; names pass a
            // default size.
            engine::Size box =
                block.paragraph ? engine::Size(kPanelWidthShare * visible().width, 0) : engine::Size();
            engine::Label* line = engine::Label::createWithTTF(text, QZMenuPopup::kBodyFont, kNameSize, box,
                                                               engine::TextHAlignment::CENTER);
            line->setTextColor({255, 255, 255, 255});
            line->setAnchorPoint({0.5f, 1.0f});
            line->setPosition(width / 2, y);
            _scroll->addChild(line);
            // Needs the finished label, as the height of a wrapped text is known only then.
            bottomOfPrevious = y - line->getContentSize().height;
            afterParagraph = block.paragraph;
        }
        first = false;
    }
    return y;
}

void QZCreditsScene::addBackButton() {
    engine::MenuItemSprite* back =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kRoundButton), nullptr,
                                       [this](engine::Ref*) { onClickBackBtn(); });
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kBackIcon);
    // In the button's own coordinates, so the icon sits at its centre and moves with it.
    icon->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(icon);
    back->setPressEffectEnabled(true);
    back->setPosition(origin().x + 0.1f * visible().width, origin().y + back->getContentSize().height);
    engine::Menu* menu = engine::Menu::create({back});
    // With the menu at 0, 0 the button's position counts directly in scene coordinates.
    menu->setPosition(0, 0);
    addChild(menu, kPanelZOrder);
}

void QZCreditsScene::onClickBackBtn() {
    QZSoundManager::create()->ButtonTapSound();
    Director::getInstance()->replaceScene(QZSettingScene::createScene());
}

void QZCreditsScene::onKeyReleased(engine::KeyCode key) {
    // The condition covers the sound alone; the scene change below it runs for every key.
    if (key == engine::KeyCode::Back) QZSoundManager::create()->ButtonTapSound();
    Director::getInstance()->replaceScene(QZSettingScene::createScene());
}
