/*
 * Turns manifest text into a list of checked FrameEntry values. parse splits the text into lines,
 * has parseLine fill a new entry from each, and refuses a repeated sheet and name. It stops at the
 * first fault and keeps the entries accepted so far, so the list is complete only after parse has
 * returned true. The two query methods then copy entries out, divided by whether their sheet is
 * empty.
 */
#include "tools/baker/FrameManifest.h"

#include <set>
#include <utility>

#include "tools/baker/BitmapFont.h"

namespace baker {

namespace {

// This word in the first field leaves the entry's sheet empty, which is what isStandaloneImage
// tests.
constexpr const char* kImageSheet = "image";

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test must come first: for a shorter text the subtraction would wrap round and
    // compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Names match exactly, case included, and `out` keeps its value when none does; parsePlace works
// the same way.
bool parseShape(const std::string& field, Shape& out) {
    static const std::pair<const char*, Shape> kShapes[] = {
        {"rect", Shape::Rect},         {"panel", Shape::Panel},     {"round", Shape::Round},
        {"ellipse", Shape::Ellipse},   {"ring", Shape::Ring},       {"heart", Shape::Heart},
        {"triangle", Shape::Triangle}, {"diamond", Shape::Diamond}, {"none", Shape::None},
        {"art", Shape::Art},
    };
    for (const auto& [name, shape] : kShapes) {
        if (field == name) {
            out = shape;
            return true;
        }
    }
    return false;
}

bool parsePlace(const std::string& field, CaptionPlace& out) {
    static const std::pair<const char*, CaptionPlace> kPlaces[] = {
        {"middle", CaptionPlace::Middle}, {"top", CaptionPlace::Top}, {"bottom", CaptionPlace::Bottom}};
    for (const auto& [name, place] : kPlaces) {
        if (field == name) {
            out = place;
            return true;
        }
    }
    return false;
}

// A name must stay inside the assets folder and be usable as a file or frame name.
bool isSafeName(const std::string& name) {
    // Two dots are refused anywhere, so even "a..b.png" fails, not just a step to the parent
    // folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    return name.find('\\') == std::string::npos;
}

}  // namespace

bool FrameManifest::parse(const std::string& file, const std::string& text, std::string& error) {
    _frames.clear();
    auto lines = splitManifest(file, text, error);
    if (!lines) return false;
    // The key is the pair, so two sheets may use the same frame name; standalone images share the
    // empty sheet and need names that differ from each other.
    std::set<std::pair<std::string, std::string>> seen;
    for (const ManifestLine& line : *lines) {
        FrameEntry spec;
        if (!parseLine(line, spec, error)) return false;
        if (!seen.insert({spec.sheet, spec.name}).second) {
            error = line.error("\"" + spec.name + "\" is listed twice" +
                               (spec.sheet.empty() ? std::string() : " in " + spec.sheet));
            return false;
        }
        _frames.push_back(std::move(spec));
    }
    if (_frames.empty()) {
        error = file + ":1: the manifest lists no frame";
        return false;
    }
    return true;
}

// Checks the fields from left to right and reports the first bad one; on failure `spec` may be
// partly filled and should be dropped.
bool FrameManifest::parseLine(const ManifestLine& line, FrameEntry& spec, std::string& error) const {
    const auto& f = line.fields;
    // Blanks in an unquoted caption add fields: six fields followed by Play it now make nine,
    // which is refused here.
    if (f.size() < 6 || f.size() > 8) {
        error =
            line.error("expected <sheet> <name> <width> <height> <colour> <shape> [caption [place]], found " +
                       std::to_string(f.size()) + " fields");
        return false;
    }
    spec.line = line.number;
    if (f[0] != kImageSheet) {
        if (!endsWith(f[0], ".plist") || !isSafeName(f[0])) {
            error =
                line.error("sheet \"" + f[0] + "\" must be \"image\" or a relative path ending in .plist");
            return false;
        }
        spec.sheet = f[0];
    }
    if (!isSafeName(f[1]) || !endsWith(f[1], ".png")) {
        error = line.error("name \"" + f[1] + "\" must be a relative path ending in .png");
        return false;
    }
    spec.name = f[1];
    // The range tests run only once both numbers have parsed. The lower limit of 1 also keeps
    // PlaceholderArt's divisions by width and height away from zero.
    if (!parseInt(f[2], spec.width) || !parseInt(f[3], spec.height) || spec.width < 1 || spec.height < 1 ||
        spec.width > kMaxSide || spec.height > kMaxSide) {
        error = line.error("size \"" + f[2] + " " + f[3] + "\" must be two whole numbers from 1 to " +
                           std::to_string(kMaxSide));
        return false;
    }
    // An art line needs a valid colour as well, although its colour is not used.
    if (!parseColour(f[4], spec.colour)) {
        error = line.error("colour \"" + f[4] + "\" must be #rrggbb or #rrggbbaa");
        return false;
    }
    if (!parseShape(f[5], spec.shape)) {
        error = line.error("unknown shape \"" + f[5] +
                           "\" (rect panel round ellipse ring heart triangle diamond none art)");
        return false;
    }
    // Comes before the caption is measured, so an art line with extra fields gets this message and
    // not one about fit.
    if (f.size() >= 7 && spec.shape == Shape::Art) {
        error =
            line.error("a frame drawn from the art sources carries its words in its drawing, not a caption");
        return false;
    }
    if (f.size() >= 7) {
        spec.caption = f[6];
        std::string why;
        // Fit is measured against the frame's own size, so width and height must be parsed by now.
        if (!BitmapFont::fits(spec.caption, spec.width, spec.height, why)) {
            error = line.error("caption \"" + spec.caption + "\": " + why);
            return false;
        }
    }
    // The place is known by its position alone, so it can't be given without a caption; when left
    // out, it stays Middle.
    if (f.size() == 8 && !parsePlace(f[7], spec.captionPlace)) {
        error = line.error("caption place \"" + f[7] + "\" must be middle, top or bottom");
        return false;
    }
    return true;
}

std::map<std::string, std::vector<FrameEntry>> FrameManifest::framesBySheet() const {
    std::map<std::string, std::vector<FrameEntry>> sheets;
    for (const FrameEntry& spec : _frames) {
        // Sheets come out sorted by path, while the frames inside each keep manifest order. A
        // sheet gets its list with its first frame, so no list is empty.
        if (!spec.isStandaloneImage()) sheets[spec.sheet].push_back(spec);
    }
    return sheets;
}

std::vector<FrameEntry> FrameManifest::standaloneImages() const {
    std::vector<FrameEntry> images;
    for (const FrameEntry& spec : _frames) {
        if (spec.isStandaloneImage()) images.push_back(spec);
    }
    return images;
}

}  // namespace baker
