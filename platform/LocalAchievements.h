// LocalAchievements: the games service's achievements as a program without the service shows
// them (the desktop's and the page's stand-ins): the name of each number the run scene unlocks
// (1 to count()), with what it asks of the player.
#pragma once

#include <span>
#include <string>

class LocalAchievements {
public:
    struct Achievement {
        const char* name;
        const char* task;
    };

    // Every achievement, numbered from 1 in this order.
    static std::span<const Achievement> all();
    static int count() { return static_cast<int>(all().size()); }
    // The name of achievement `id`, or "Achievement N" for a number the game does not have.
    static std::string name(int id);
};
