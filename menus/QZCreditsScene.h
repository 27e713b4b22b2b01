// QZCreditsScene: the people who made the game, under role headings, in a vertical scroll
// view below a "CREDITS" title, with a back button to the settings scene.
//
// Rules:
// - All nodes are built in the constructor, while the settings scene still runs and keeps
//   the sprite sheets loaded; the scene loads no sheet itself and keeps no state.
// - The panel's inner content is 2.2 times its visible height, or taller when the lines need
//   more, so a scroll to the end shows the last line: the developer block shows only by
//   scrolling.
// - Any released key leaves for the settings scene; only Back plays the tap sound.
// Main thread only.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

class QZCreditsScene : public engine::Scene {
public:
    static constexpr const char* kPublisherLogo = "TolmekLogo.png";
    static constexpr const char* kDeveloperLogo = "QuarnLogo.png";

    // One heading and the lines below it.
    struct CreditBlock {
        const char* heading;
        std::vector<const char*> lines;
        bool paragraph = false;  // an attribution text instead of names
    };
    static const std::vector<CreditBlock>& publisherCredits();
    static const std::vector<CreditBlock>& developerCredits();

    static QZCreditsScene* createScene();
    ~QZCreditsScene() override;

    // Background, title, the scrolling panel, the back button.
    void creditSceneUI();
    // Tap sound, then the settings scene.
    void onClickBackBtn();
    // Back taps; any key then leaves for the settings scene.
    void onKeyReleased(engine::KeyCode key);

    engine::ui::ScrollView* scrollView() const { return _scroll; }

private:
    QZCreditsScene() = default;
    bool initCredits();

    void addTitle(float& titleBottom);
    void addScrollPanel(float titleBottom);
    // Adds a logo's headings and lines from `top` down; returns the y of the last line.
    float addBlock(const std::vector<CreditBlock>& blocks, float top);
    void addBackButton();
    // Grows the content downwards until its lowest line lies inside it.
    void reachTheEndOfTheContent();

    engine::ui::ScrollView* _scroll = nullptr;  // non-owning: a child of this scene
    engine::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
};
