// Point, size and rect strings as atlas and layout property lists write them.
//
// A point or size is "{a,b}", a rect "{{x,y},{w,h}}"; blanks may stand around every number
// and brace. Numbers are decimal (a sign, a fraction and an exponent allowed). A string that
// does not have exactly this shape reads as the zero value; the parse* calls tell the two
// cases apart for readers that must reject malformed content. The *ToString calls write the
// shortest text that reads back as the same value.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// nullopt when `text` is malformed.
std::optional<Vec2> parsePoint(const std::string& text);
std::optional<Size> parseSize(const std::string& text);
std::optional<Rect> parseRect(const std::string& text);

// The zero value when `text` is malformed.
Vec2 PointFromString(const std::string& text);
Size SizeFromString(const std::string& text);
Rect RectFromString(const std::string& text);

std::string PointToString(Vec2 point);
std::string SizeToString(Size size);
std::string RectToString(const Rect& rect);

}  // namespace engine
