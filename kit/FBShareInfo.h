// FBShareInfo: what a Facebook share dialog shows.
//
// The numeric values of `FBShareType` are the kit's public values (callers store and compare
// them): 1 is a link share, the only kind the game opens.
#pragma once

#include <string>

namespace kit {

enum class FBShareType { Text = 0, Link = 1, Photo = 2 };

struct FBShareInfo {
    FBShareType type = FBShareType::Link;
    std::string link;   // address the post points to
    std::string title;  // headline of the post
    std::string text;   // the message, UTF-8
    std::string image;  // address of the picture shown with the post
};

}  // namespace kit
