// PatternObject: the kinds of object a slot of a pattern screen can name.
//
// A pattern file names each kind by its data code ("OS_AB" ... "PW_SH"); the game manager turns
// the code into a kind (`QZGameManager::PatternNameStringToEnum`) and hands the kind to the
// manager that builds it: kinds 0-7 to the obstacles, 8-9 to the collectibles, 10 to the
// crazy fans, 11 to the power-ups. Any other code is `NoObject` and places nothing.
#pragma once

enum class PatternObject {
    AdBoard = 0,            // "OS_AB"
    SlidingObstacle = 1,    // "OS_BL"
    Monkey = 2,             // "OS_MK"
    StandingPaparazzi = 3,  // "OS_SP"
    FlyingPaparazzi = 4,    // "OS_FP"
    Crane = 5,              // "OS_CR"
    AuntyVillain = 6,       // "OS_AT"
    Villain = 7,            // "OS_VL"
    Multiplier = 8,         // "CL_ML"
    Hearts = 9,             // "CL_HR"
    CrazyFan = 10,          // "CF_FF"
    ShieldPickup = 11,      // "PW_SH"
    NoObject = 12,          // any other text
};
