// Every scene on every screen shape a player may hold, from a 3:4 tablet to a 9:21 phone: the
// driver walks a fresh installation through the loading screen, the home (with and without its
// permission popup), the exit popup, both pages of the shop, settings, story, credits, a run
// with its HUD, the pause, the high-score banner, the revive, not-enough-hearts and game-over
// popups, and the tree of each is checked: every visible control lies whole on the screen, no
// two overlap, and the scene's backdrop leaves no part of the screen bare. The buttons to tap
// are found in the tree (by the sprite frame or the text they show), so the walk holds wherever
// a shape puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/driver/DriverProgram.h"

namespace {

using engine::Value;

struct Shape {
    const char* name;
    int width;
    int height;
};

const Shape kShapes[] = {
    {"Design10x16", 768, 1212},  {"Phone9x16", 720, 1280},    {"Phone9x19_5", 360, 780},
    {"Phone9x20", 1080, 2400},   {"Phone9x20_400", 400, 900}, {"Phone9x21", 1080, 2520},
    {"Tablet10x16", 1600, 2560}, {"Tablet3x4", 600, 800},
};

constexpr const char* kControlClasses[] = {"engine::MenuItemSprite", "engine::MenuItemImage",
                                           "engine::MenuItemLabel", "engine::ui::Button",
                                           "engine::ui::Slider"};
constexpr float kTolerance = 1.0f;    // design points: a box may touch the edge or its neighbour
constexpr float kRoundAspect = 0.1f;  // a box this close to square holds a round button

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    float right() const { return x + width; }
    float top() const { return y + height; }
    bool contains(const Box& other) const {
        return other.x >= x - kTolerance && other.y >= y - kTolerance &&
               other.right() <= right() + kTolerance && other.top() <= top() + kTolerance;
    }
    bool contains(float px, float py) const { return px >= x && px <= right() && py >= y && py <= top(); }
    // A control about as wide as tall is a round button (its art leaves the box's corners
    // empty): it is the circle its box holds. Others are their boxes.
    bool round() const { return std::fabs(width - height) <= kRoundAspect * std::max(width, height); }
    float radius() const { return std::min(width, height) / 2; }
    float centreX() const { return x + width / 2; }
    float centreY() const { return y + height / 2; }
    float distanceTo(float px, float py) const {
        float dx = std::max({x - px, 0.0f, px - right()});
        float dy = std::max({y - py, 0.0f, py - top()});
        return std::hypot(dx, dy);
    }
    bool overlaps(const Box& other) const {
        if (round() && other.round())
            return std::hypot(centreX() - other.centreX(), centreY() - other.centreY()) <
                   radius() + other.radius() - kTolerance;
        if (round()) return other.distanceTo(centreX(), centreY()) < radius() - kTolerance;
        if (other.round()) return distanceTo(other.centreX(), other.centreY()) < other.radius() - kTolerance;
        float across = std::min(right(), other.right()) - std::max(x, other.x);
        float up = std::min(top(), other.top()) - std::max(y, other.y);
        return across > kTolerance && up > kTolerance;
    }
    std::string text() const {
        char out[96];
        std::snprintf(out, sizeof out, "[%.0f,%.0f %.0fx%.0f]", x, y, width, height);
        return out;
    }
};

Box boxOf(const Value& node) {
    const Value& box = node.find("box");
    return {box.find("x").asFloat(), box.find("y").asFloat(), box.find("width").asFloat(),
            box.find("height").asFloat()};
}

Box screenOf(const Value& state) {
    return {at(state, "view.visibleOrigin.x").asFloat(), at(state, "view.visibleOrigin.y").asFloat(),
            at(state, "view.visibleSize.width").asFloat(), at(state, "view.visibleSize.height").asFloat()};
}

bool isControl(const Value& node) {
    const std::string cls = node.find("class").asString();
    return std::find(std::begin(kControlClasses), std::end(kControlClasses), cls) !=
           std::end(kControlClasses);
}

const std::vector<Value>& childrenOf(const Value& node) { return node.find("children").asValueVector(); }

// Whether `node` or a visible node under it shows the sprite frame or the label text `part`.
bool carries(const Value& node, const std::string& part) {
    if (!node.find("visible").asBool()) return false;
    if (node.find("frame").getType() == Value::Type::String && node.find("frame").asString() == part)
        return true;
    if (node.find("text").getType() == Value::Type::String && node.find("text").asString() == part)
        return true;
    for (const Value& child : childrenOf(node))
        if (carries(child, part)) return true;
    return false;
}

struct Control {
    const Value* node;
    Box box;
    std::string name;  // what it shows, for the messages
    std::vector<const Value*> ancestors;
};

std::string shownBy(const Value& node) {
    const Value& frame = node.find("frame");
    if (frame.getType() == Value::Type::String) return frame.asString();
    const Value& text = node.find("text");
    if (text.getType() == Value::Type::String && !text.asString().empty())
        return "\"" + text.asString() + "\"";
    for (const Value& child : childrenOf(node)) {
        std::string found = shownBy(child);
        if (!found.empty()) return found;
    }
    return {};
}

// The visible controls under `node`; those on a scroll view's page outside its box are clipped
// away and left out.
void collectControls(const Value& node, std::vector<const Value*>& ancestors, const Box* scrollClip,
                     std::vector<Control>& out) {
    if (!node.find("visible").asBool()) return;
    Box box = boxOf(node);
    if (isControl(node) && (scrollClip == nullptr || scrollClip->contains(box)))
        out.push_back({&node, box, node.find("class").asString() + " " + shownBy(node), ancestors});
    Box clip = box;
    const bool scrolls = node.find("class").asString() == "engine::ui::ScrollView";
    ancestors.push_back(&node);
    for (const Value& child : childrenOf(node))
        collectControls(child, ancestors, scrolls ? &clip : scrollClip, out);
    ancestors.pop_back();
}

// Whether a visible sprite near the top of `group` spreads over most of the screen (a popup's
// dimmer, or a backdrop).
bool spreadsOverScreen(const Value& node, const Box& screen, int depth) {
    if (!node.find("visible").asBool()) return false;
    Box box = boxOf(node);
    bool sprite = node.find("class").asString().find("Sprite") != std::string::npos;
    if (sprite && box.width * box.height >= 0.6f * screen.width * screen.height) return true;
    if (depth == 0) return false;
    for (const Value& child : childrenOf(node))
        if (spreadsOverScreen(child, screen, depth - 1)) return true;
    return false;
}

void collectSprites(const Value& node, float minArea, std::vector<Box>& out) {
    if (!node.find("visible").asBool()) return;
    Box box = boxOf(node);
    if (node.find("class").asString().find("Sprite") != std::string::npos &&
        box.width * box.height >= minArea)
        out.push_back(box);
    for (const Value& child : childrenOf(node)) collectSprites(child, minArea, out);
}

// Every fault of the layout on the screen `state` names: controls off the screen or over one
// another (of the topmost popup alone when one is open: it covers the rest), and points of the
// screen no large sprite covers.
std::vector<std::string> layoutFaults(const Value& state, const Value& tree) {
    std::vector<std::string> faults;
    const Box screen = screenOf(state);
    const Value* layer = &tree;
    if (tree.find("class").asString() == "engine::Scene" && !childrenOf(tree).empty())
        layer = &childrenOf(tree).front();

    std::vector<Control> checked;
    for (const Value& group : childrenOf(*layer)) {
        std::vector<Control> controls;
        std::vector<const Value*> ancestors{layer};
        collectControls(group, ancestors, nullptr, controls);
        // A popup covers what was drawn before it: those controls cannot be touched.
        if (!controls.empty() && spreadsOverScreen(group, screen, 2)) checked.clear();
        checked.insert(checked.end(), controls.begin(), controls.end());
    }
    for (const Control& control : checked)
        if (!screen.contains(control.box))
            faults.push_back(control.name + " " + control.box.text() + " leaves the screen " + screen.text());
    for (std::size_t i = 0; i < checked.size(); ++i)
        for (std::size_t j = i + 1; j < checked.size(); ++j) {
            const Control& a = checked[i];
            const Control& b = checked[j];
            auto under = [](const Control& inner, const Control& outer) {
                return std::find(inner.ancestors.begin(), inner.ancestors.end(), outer.node) !=
                       inner.ancestors.end();
            };
            if (under(a, b) || under(b, a)) continue;
            if (a.box.overlaps(b.box))
                faults.push_back(a.name + " " + a.box.text() + " overlaps " + b.name + " " + b.box.text());
        }

    std::vector<Box> backdrops;
    collectSprites(*layer, 0.05f * screen.width * screen.height, backdrops);
    constexpr int kSamples = 8;
    for (int i = 0; i <= kSamples; ++i)
        for (int j = 0; j <= kSamples; ++j) {
            float px = screen.x + screen.width * i / kSamples;
            float py = screen.y + screen.height * j / kSamples;
            bool covered = std::any_of(backdrops.begin(), backdrops.end(),
                                       [&](const Box& b) { return b.contains(px, py); });
            if (!covered) {
                char at[64];
                std::snprintf(at, sizeof at, "(%.0f, %.0f)", px, py);
                faults.push_back(std::string("no backdrop covers the screen at ") + at);
            }
        }
    return faults;
}

// A driver script built a step at a time; each look plays it from a fresh launch.
class ShapeWalk {
public:
    ShapeWalk(DriverProgram& driver, const Shape& shape, const std::string& launch)
        : _driver(driver), _shape(shape) {
        _script = "frame " + std::to_string(shape.width) + " " + std::to_string(shape.height) + "\n" + launch;
    }
    void add(const std::string& lines) { _script += lines + "\n"; }
    // The state and tree lines after the script so far.
    std::pair<Value, Value> look() {
        DriverResult result = _driver.run({}, _script + "state\ntree\n");
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        if (result.lines.size() < 2) return {};
        return {result.lines[result.lines.size() - 2], result.lines.back()};
    }
    // A tap at the centre of the first (or last) visible control that shows `part`.
    bool tap(const std::string& part, bool last = false) {
        auto [state, tree] = look();
        std::vector<Control> controls;
        std::vector<const Value*> ancestors;
        if (!tree.isNull()) collectControls(tree, ancestors, nullptr, controls);
        std::vector<Box> found;
        for (const Control& control : controls)
            if (carries(*control.node, part)) found.push_back(control.box);
        if (found.empty()) {
            ADD_FAILURE() << _shape.name << ": no visible control shows " << part << " after\n" << _script;
            return false;
        }
        const Box& box = last ? found.back() : found.front();
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f", box.x + box.width / 2, box.y + box.height / 2);
        add(line);
        return true;
    }
    // Checks the scene the script has reached, which should be `sceneClass`.
    void check(const std::string& what, const std::string& sceneClass) {
        auto [state, tree] = look();
        ASSERT_FALSE(tree.isNull()) << what;
        EXPECT_EQ(at(state, "scene").asString(), sceneClass) << what;
        std::vector<std::string> faults = layoutFaults(state, tree);
        std::ostringstream all;
        for (const std::string& fault : faults) all << "\n  " << fault;
        EXPECT_TRUE(faults.empty()) << _shape.name << " (" << _shape.width << "x" << _shape.height << "), "
                                    << what << ":" << all.str();
    }
    const Value state() { return look().first; }

private:
    DriverProgram& _driver;
    const Shape& _shape;
    std::string _script;
};

const std::string kLaunch = "seed 1\nclock 1700000000\n";

class ScreenShapeLayoutTest : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShapeLayoutTest, EveryMenuSceneAndPopupIsWholeApartAndBacked) {
    DriverProgram driver;
    ShapeWalk walk(driver, GetParam(), kLaunch);
    walk.add("frames 30");
    walk.check("the loading screen", "QZLoadingScreen");
    walk.add("seconds 3");
    walk.check("the home with the permission popup", "QZHomeScene");
    walk.add("back\nseconds 1.2");
    walk.check("the home", "QZHomeScene");
    walk.add("back\nseconds 1");
    walk.check("the exit popup", "QZHomeScene");
    ASSERT_TRUE(walk.tap("NO"));
    walk.add("seconds 1");
    ASSERT_TRUE(walk.tap("StoreBtn.png"));
    walk.add("seconds 1.2");
    walk.check("the shop", "QZShopScene");
    ASSERT_TRUE(walk.tap("SliderArrw.png"));
    walk.add("seconds 1");
    walk.check("the shop's other page", "QZShopScene");
    walk.add("back\nseconds 1.2");
    ASSERT_TRUE(walk.tap("SettngsBtn.png"));
    walk.add("seconds 1.2");
    walk.check("settings", "QZSettingScene");
    ASSERT_TRUE(walk.tap("STORY"));
    walk.add("seconds 3");
    walk.check("the story", "QZStoryScene");
    walk.add("seconds 13");
    ASSERT_TRUE(walk.tap("CREDITS"));
    walk.add("seconds 2");
    walk.check("the credits", "QZCreditsScene");
}

// The run of a player past the tutorial with a best score of 3: the banner comes in the first
// seconds, and the hero, left alone on the left wall, meets an obstacle there.
TEST_P(ScreenShapeLayoutTest, TheRunItsHudBannerAndPopupsAreWholeApartAndBacked) {
    DriverProgram driver;
    ShapeWalk walk(
        driver, GetParam(),
        kLaunch + "preset IsTutorialEnded true\npreset ShouldDisplayTutorial false\npreset highScore 3\n");
    walk.add("seconds 2.1\nback\nseconds 1.2");
    ASSERT_TRUE(walk.tap("PlayBtn.png"));
    walk.add("seconds 1.5");
    walk.check("the run's HUD", "QZGameScene");
    ASSERT_TRUE(walk.tap("pauseBtn.png"));
    walk.add("seconds 1");
    walk.check("the pause popup", "QZGameScene");
    ASSERT_TRUE(walk.tap("QZPalyBtn.png"));
    walk.add("seconds 1");
    walk.check("the high-score banner", "QZGameScene");
    EXPECT_TRUE(at(walk.state(), "run.ui.isHighScoreBannerShown").asBool());
    walk.add("seconds 8");
    walk.check("the revive popup", "QZGameScene");
    EXPECT_TRUE(at(walk.state(), "run.ui.isRevivePopupOpen").asBool());
    ASSERT_TRUE(walk.tap("HeartIcon.png", true));
    walk.add("seconds 1");
    walk.check("the not-enough-hearts popup", "QZGameScene");
    EXPECT_TRUE(at(walk.state(), "run.ui.isNotEnoughHeartsPopupOpen").asBool());
    ASSERT_TRUE(walk.tap("GIVE UP!"));
    walk.add("seconds 1.5");
    walk.check("the game over", "QZGameScene");
    EXPECT_TRUE(at(walk.state(), "run.ui.isGameOverShown").asBool());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeLayoutTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
