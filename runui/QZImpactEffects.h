// QZImpactEffects: what a hit feels like on screen, and the hero's blink when he comes back.
//
// - A death: a red flash over the whole run and a strong shake of the run scene.
// - A hit the shield absorbs: a pale blue flash and a lighter shake.
// - A revive: the hero blinks for kReviveBlinkSeconds as he runs on (there is no grace time:
//   the revive clears the walls instead, so the blink only says "here he is again").
// The flash is a colour layer over the HUD (below the popups) that fades and removes itself;
// the shake moves only the run scene's draw offset (engine::Shake), never a position; the
// blink is the opacity of the hero's figure (his skeletons). None of them touches a hit box, a timer the game
// reads, the score or the random source, so a replay plays the same whether they show or not. A new flash
// replaces the one showing; a new shake replaces the one running only when it is stronger. Main thread only;
// each call does nothing outside a run.
#pragma once

#include "engine/base/Geometry.h"

class QZCharacterSprite;

class QZImpactEffects {
public:
    struct Hit {
        engine::Color4B flash;  // its alpha is the flash's opacity at its start
        float flashSeconds;
        float shakePoints;
        float shakeSeconds;
    };
    static constexpr Hit kDeathHit{{255, 64, 64, 150}, 0.35f, 16.0f, 0.45f};
    static constexpr Hit kShieldHit{{150, 225, 255, 120}, 0.22f, 10.0f, 0.25f};
    static constexpr float kReviveBlinkSeconds = 1.2f;
    static constexpr int kBlinks = 6;
    static constexpr uint8_t kBlinkOpacity = 60;
    // Tags: the flash on the run scene, the shake action on it, the blink action on the hero.
    static constexpr int kFlashTag = 3101;
    static constexpr int kShakeActionTag = 3102;
    static constexpr int kBlinkActionTag = 3103;
    // Just below the popups' backdrop (z 100), above the HUD.
    static constexpr int kFlashZOrder = 99;

    // Off, none of them shows and the sky stands still at dusk (QZSkyView): a test plays a
    // run with and without them to see that nothing the player plays differs. On by default.
    static void setShown(bool shown);
    static bool isShown();

    static void onHeroKilled();
    static void onShieldHit();
    static void onHeroRevived(QZCharacterSprite* hero);

    // The flash and the shake of `hit` on the live run scene.
    static void strike(const Hit& hit);
};
