/*
 * Holds the fixed table of achievement names and tasks and turns a one-based number into its name.
 */
#include "platform/LocalAchievements.h"

#include <iterator>

namespace {

// A row's position is its number, so inserting or reordering rows renumbers the others.
constexpr LocalAchievements::Achievement kAchievements[] = {
    {"Warming Up", "play 10 runs"},
    {"Regular", "play 500 runs"},
    {"Wall Legend", "play 1000 runs"},
    {"Second Wind", "revive twice in a run"},
    {"Fully Loaded", "upgrade every power-up"},
    {"Collector", "catch every power-up"},
    {"Record Breaker", "beat your best 10 times"},
    {"Heart Hoarder", "collect 500 hearts"},
    {"Big Heart", "collect 2500 hearts"},
    {"On Camera", "revive with a video"},
};

}  // namespace

std::span<const LocalAchievements::Achievement> LocalAchievements::all() { return kAchievements; }

// Id 1 reads row 0 and id 10 row 9; 11 gives "Achievement 11".
std::string LocalAchievements::name(int id) {
    if (id < 1 || id > count()) return "Achievement " + std::to_string(id);
    return kAchievements[id - 1].name;
}
