/*
 * Turns the text of drawing sources into one ArtDrawing per frame name and stops at the first line
 * that breaks the format. Control runs from parse to parseShape, which splits a line into geometry
 * and attributes and hands them to parseGeometry and parseAttribute; small helpers read numbers,
 * points, paints and path steps. While parse walks the lines it carries the open frame, the
 * waiting repeats and the current placement, and gives the last two to the next shape. Drawings
 * join the shared _drawings map once their whole file has passed, so check and find belong after
 * the reading.
 */
#include "tools/baker/ArtSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace baker {

namespace {

constexpr int kMaxRepeat = 400;
constexpr double kMaxCoordinate = 10000;
constexpr const char* kFrameWord = "frame";
constexpr const char* kRepeatWord = "repeat";
constexpr const char* kPlaceWord = "place";
constexpr const char* kMirrorWord = "mirror";
constexpr double kMinPlaceScale = 0.05, kMaxPlaceScale = 20;

// Accepts finite values from -10000 to 10000, both ends included. A value such as 20000 is refused
// after it has been stored in out, so callers must not use out when this returns false.
bool number(const std::string& field, double& out) {
    return parseDouble(field, out) && std::isfinite(out) && std::abs(out) <= kMaxCoordinate;
}

// "a,b,c" -> {"a", "b", "c"}
std::vector<std::string> splitCommas(const std::string& text) {
    // The result has one part more than the text has commas: an empty text gives one empty part
    // and "a,,b" gives three. Callers rely on this to catch missing or extra values by the count
    // alone.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // After the last comma, find returns npos and the length becomes a huge number, which
        // substr cuts down to the rest of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Appends x and then y, so a list of points becomes a flat run of pairs: "3,4" followed by "5,6"
// gives 3, 4, 5, 6. Both halves are read before either is stored, so a bad point adds nothing to
// out.
bool point(const std::string& field, std::vector<double>& out) {
    const std::vector<std::string> parts = splitCommas(field);
    double x = 0, y = 0;
    if (parts.size() != 2 || !number(parts[0], x) || !number(parts[1], y)) return false;
    out.push_back(x);
    out.push_back(y);
    return true;
}

// Reads a flat colour when the field starts with '#', else a gradient written as kind, colon,
// geometry and colours. "linear:0,0,0,50,#ff0000,#0000ff" splits into six parts: four geometry
// numbers, then two stops. On failure the paint may be half changed, so the shape that holds it
// has to be dropped.
bool parsePaint(const std::string& field, ArtPaint& paint) {
    if (!field.empty() && field[0] == '#') {
        paint.kind = ArtPaint::Kind::Flat;
        paint.stops.assign(1, Rgba{});
        return parseColour(field, paint.stops[0]);
    }
    const std::size_t colon = field.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = field.substr(0, colon);
    // Zero doubles as the mark of an unknown kind, which the next line turns away.
    const int geometryCount = kind == "linear" ? 4 : kind == "radial" ? 3 : 0;
    if (geometryCount == 0) return false;
    paint.kind = kind == "linear" ? ArtPaint::Kind::Linear : ArtPaint::Kind::Radial;
    const std::vector<std::string> parts = splitCommas(field.substr(colon + 1));
    // A gradient needs two colours or more, so linear takes at least 6 parts and radial at least
    // 5.
    if (static_cast<int>(parts.size()) < geometryCount + 2) return false;
    for (int i = 0; i < geometryCount; ++i) {
        if (!number(parts[i], paint.geometry[i])) return false;
    }
    // For a radial paint the third geometry value is the radius.
    if (paint.kind == ArtPaint::Kind::Radial && paint.geometry[2] <= 0) return false;
    // An attribute given twice on a line reaches the same paint again; without this the colours of
    // the second gradient would be added to those of the first.
    paint.stops.clear();
    for (std::size_t i = geometryCount; i < parts.size(); ++i) {
        Rgba colour;
        if (!parseColour(parts[i], colour)) return false;
        paint.stops.push_back(colour);
    }
    return true;
}

struct ShapeWord {
    const char* word;
    ArtShape::Kind kind;
};
// parseShape looks the first field of a line up here. A new word also needs a case in
// parseGeometry and a place in the list of words in parseShape's error text.
const ShapeWord kShapeWords[] = {
    {"rect", ArtShape::Kind::Rect}, {"circle", ArtShape::Kind::Circle}, {"ellipse", ArtShape::Kind::Ellipse},
    {"poly", ArtShape::Kind::Poly}, {"star", ArtShape::Kind::Star},     {"path", ArtShape::Kind::Path},
    {"line", ArtShape::Kind::Line}, {"text", ArtShape::Kind::Text},
};

// How many points each path step takes.
int pathPointCount(char op) {
    switch (op) {
        case 'M':
        case 'L': return 1;
        case 'Q': return 2;
        case 'C': return 3;
        case 'Z': return 0;
        // Negative, so that an unknown letter differs from Z, which is valid and takes no points.
        default: return -1;
    }
}

// Reads fields as a step letter followed by that step's points. "M 0,0 L 10,0 Z" arrives as five
// fields and becomes three steps holding 2, 2 and 0 numbers. The letter is needed for each step:
// in "L 1,1 2,2" the field "2,2" is taken for a step letter and refused.
bool parsePath(const std::vector<std::string>& fields, std::vector<ArtPathStep>& steps, std::string& why) {
    for (std::size_t i = 0; i < fields.size();) {
        const std::string& field = fields[i];
        if (field.size() != 1 || pathPointCount(field[0]) < 0) {
            why = "path step \"" + field + "\" must be M, L, Q, C or Z";
            return false;
        }
        ArtPathStep step;
        step.op = field[0];
        if (steps.empty() && step.op != 'M') {
            why = "a path starts with M";
            return false;
        }
        // The outer loop has no increment of its own. This passes the letter and the inner loop
        // passes one field per point, which leaves i on the next letter.
        ++i;
        for (int p = 0; p < pathPointCount(step.op); ++p, ++i) {
            if (i >= fields.size() || !point(fields[i], step.points)) {
                why = std::string("path step ") + step.op + " needs " +
                      std::to_string(pathPointCount(step.op)) + " x,y points";
                return false;
            }
        }
        steps.push_back(std::move(step));
    }
    // Catches an empty field list as well as a lone M.
    if (steps.size() < 2) {
        why = "a path needs a move and at least one more step";
        return false;
    }
    return true;
}

}  // namespace

// Fills numbers, steps or text from the values between the shape word and the attributes. The
// numbers are appended in written order, so the range checks below go by position and the shape
// must come in with numbers empty. A failure can leave some values behind; parse then discards the
// shape.
bool ArtSource::parseGeometry(const ManifestLine& line, const std::vector<std::string>& fields,
                              ArtShape& shape, std::string& error) const {
    const std::string& word = line.fields[0];
    const std::size_t skip = shape.kind == ArtShape::Kind::Text ? 1 : 0;  // the words
    // The limits count all the fields, the words of a text included, while the loop starts at skip
    // and so does not try to read those words as a number.
    auto numbersExactly = [&](std::size_t low, std::size_t high, const char* form) {
        if (fields.size() < low || fields.size() > high) {
            error =
                line.error(word + " takes " + form + ", found " + std::to_string(fields.size()) + " values");
            return false;
        }
        for (std::size_t i = skip; i < fields.size(); ++i) {
            const std::string& f = fields[i];
            double value = 0;
            if (!number(f, value)) {
                error = line.error(word + ": \"" + f + "\" is not a number");
                return false;
            }
            shape.numbers.push_back(value);
        }
        return true;
    };
    auto points = [&](std::size_t least) {
        if (fields.size() < least) {
            error = line.error(word + " needs at least " + std::to_string(least) + " x,y points");
            return false;
        }
        for (const std::string& f : fields) {
            if (!point(f, shape.numbers)) {
                error = line.error(word + ": \"" + f + "\" is not an x,y point");
                return false;
            }
        }
        return true;
    };
    switch (shape.kind) {
        case ArtShape::Kind::Rect:
            // The radius is optional, so numbers holds four or five entries afterwards and its
            // size tells whether a radius was given.
            if (!numbersExactly(4, 5, "<x> <y> <w> <h> [<radius>]")) return false;
            if (shape.numbers[2] <= 0 || shape.numbers[3] <= 0) {
                error = line.error("rect: width and height must be above 0");
                return false;
            }
            return true;
        case ArtShape::Kind::Circle:
            if (!numbersExactly(3, 3, "<cx> <cy> <r>")) return false;
            if (shape.numbers[2] <= 0) {
                error = line.error("circle: the radius must be above 0");
                return false;
            }
            return true;
        case ArtShape::Kind::Ellipse:
            if (!numbersExactly(4, 4, "<cx> <cy> <rx> <ry>")) return false;
            if (shape.numbers[2] <= 0 || shape.numbers[3] <= 0) {
                error = line.error("ellipse: both radii must be above 0");
                return false;
            }
            return true;
        case ArtShape::Kind::Star:
            if (!numbersExactly(5, 5, "<cx> <cy> <outer> <inner> <tips>")) return false;
            // Comparing with the floor refuses fractions: 5.5 has the floor 5 and fails, while 5
            // passes.
            if (shape.numbers[4] < 3 || shape.numbers[4] > 64 ||
                shape.numbers[4] != std::floor(shape.numbers[4])) {
                error = line.error("star: tips must be a whole number from 3 to 64");
                return false;
            }
            return true;
        case ArtShape::Kind::Poly: return points(3);
        case ArtShape::Kind::Line: return points(2);
        case ArtShape::Kind::Path: {
            std::string why;
            if (!parsePath(fields, shape.steps, why)) {
                error = line.error(why);
                return false;
            }
            return true;
        }
        case ArtShape::Kind::Text:
            // Has to come before fields[0] is copied below, because the count is not checked until
            // after that.
            if (fields.empty() || fields[0].empty()) {
                error = line.error("text takes \"<words>\" <cx> <cy> <size>");
                return false;
            }
            shape.text = fields[0];
            if (!numbersExactly(4, 4, "\"<words>\" <cx> <cy> <size>")) return false;
            // The words are not in numbers, so for cx, cy and size the size has index 2 although
            // it is the fourth field.
            if (shape.numbers[2] <= 0) {
                error = line.error("text: the size must be above 0");
                return false;
            }
            return true;
    }
    // Each kind in the switch returns by itself. A kind added without a case would end here with
    // no error text set.
    return false;
}

bool ArtSource::parseAttribute(const ManifestLine& line, const std::string& field, ArtShape& shape,
                               std::string& error) const {
    // parseShape passes on only fields that hold '=', so the search succeeds. The split is at the
    // first '=', and any later one stays in the value.
    const std::size_t equals = field.find('=');
    const std::string key = field.substr(0, equals), value = field.substr(equals + 1);
    auto bad = [&](const char* form) {
        error = line.error(key + " \"" + value + "\" must be " + form);
        return false;
    };
    if (key == "fill" || key == "stroke") {
        // Both keys share one parser and differ only in the paint they write to.
        ArtPaint& paint = key == "fill" ? shape.fill : shape.stroke;
        if (!parsePaint(value, paint))
            return bad("#rrggbb[aa], linear:x0,y0,x1,y1,<colours> or radial:cx,cy,r,<colours>");
        return true;
    }
    if (key == "width") {
        if (!number(value, shape.strokeWidth) || shape.strokeWidth <= 0) return bad("a number above 0");
        return true;
    }
    if (key == "shadow") {
        const std::vector<std::string> parts = splitCommas(value);
        ArtShadow& s = shape.shadow;
        // The tests run from left to right and stop at the first failure, so the count is known to
        // be 4 before parts are indexed. The offsets may be negative, the blur may not.
        if (parts.size() != 4 || !number(parts[0], s.dx) || !number(parts[1], s.dy) ||
            !number(parts[2], s.blur) || s.blur < 0 || !parseColour(parts[3], s.colour))
            return bad("<dx>,<dy>,<blur>,<colour>");
        // Switched on after all four parts have been read, as is gloss below after its colour.
        s.on = true;
        return true;
    }
    if (key == "gloss") {
        if (!parseColour(value, shape.glossColour)) return bad("#rrggbb or #rrggbbaa");
        shape.gloss = true;
        return true;
    }
    if (key == "rotate") {
        if (!number(value, shape.rotateDegrees)) return bad("a number of degrees");
        return true;
    }
    if (key == "font") {
        if (shape.kind != ArtShape::Kind::Text) {
            error = line.error("font applies to text only");
            return false;
        }
        if (value != "condensed" && value != "round") return bad("condensed or round");
        shape.roundFont = value == "round";
        return true;
    }
    error = line.error("unknown attribute \"" + key + "\" (fill stroke width shadow gloss rotate font)");
    return false;
}

// Handles the lines that draw something; parse has already dealt with frame, repeat and place. The
// position of the first field with '=' divides geometry from attributes: in "rect 0 0 10 20
// fill=#ff0000" i stops at 5, fields 1 to 4 are geometry and field 5 is an attribute.
bool ArtSource::parseShape(const ManifestLine& line, ArtShape& shape, std::string& error) const {
    const std::string& word = line.fields[0];
    const auto known = std::find_if(std::begin(kShapeWords), std::end(kShapeWords),
                                    [&](const ShapeWord& w) { return word == w.word; });
    if (known == std::end(kShapeWords)) {
        error = line.error("unknown shape \"" + word +
                           "\" (frame repeat place rect circle ellipse poly line star path text)");
        return false;
    }
    shape.kind = known->kind;
    shape.line = line.number;
    // Geometry first, then key=value attributes; the text's words may hold '=' only in quotes,
    // so the first field of a text is always its words.
    std::vector<std::string> geometry;
    std::size_t i = 1;
    if (shape.kind == ArtShape::Kind::Text && i < line.fields.size()) geometry.push_back(line.fields[i++]);
    for (; i < line.fields.size() && line.fields[i].find('=') == std::string::npos; ++i)
        geometry.push_back(line.fields[i]);
    // Uses its own index so that i still points at the first attribute for the loop further down.
    // Running before parseGeometry, it reports a misplaced value as such and not as a wrong count.
    for (std::size_t a = i; a < line.fields.size(); ++a) {
        if (line.fields[a].find('=') == std::string::npos) {
            error = line.error("\"" + line.fields[a] + "\" after the attributes: geometry comes first");
            return false;
        }
    }
    if (!parseGeometry(line, geometry, shape, error)) return false;
    for (; i < line.fields.size(); ++i) {
        if (!parseAttribute(line, line.fields[i], shape, error)) return false;
    }
    // Can be tested only after all attributes are read, since fill and stroke may come in either
    // order.
    if (!shape.fill.isSet() && !shape.stroke.isSet()) {
        error = line.error(word + " has neither fill= nor stroke=: it would draw nothing");
        return false;
    }
    if (shape.kind == ArtShape::Kind::Line && shape.fill.isSet()) {
        error = line.error("a line has no inside to fill: use stroke=");
        return false;
    }
    return true;
}

bool ArtSource::parse(const std::string& file, const std::string& text, std::string& error) {
    auto lines = splitManifest(file, text, error);
    if (!lines) return false;
    // Drawings gather here and reach _drawings at the very end, so an early return drops the whole
    // file.
    std::map<std::string, ArtDrawing> added;
    // Points into added. A std::map does not move its elements when others are inserted, so the
    // pointer holds until the next frame line replaces it.
    ArtDrawing* current = nullptr;
    std::vector<ArtRepeat> pendingRepeats;
    // Kept for the check after the loop, when there is no current line left to report.
    int repeatLine = 0;
    ArtShape place;  // only its placement is used
    for (const ManifestLine& line : *lines) {
        const std::string& word = line.fields[0];
        if (word == kFrameWord) {
            if (line.fields.size() != 2) {
                error = line.error("frame takes one name");
                return false;
            }
            const std::string& name = line.fields[1];
            // Looks through earlier files as well as this one, since a name may have one drawing
            // across all sources.
            if (_drawings.count(name) || added.count(name)) {
                const ArtDrawing& first = _drawings.count(name) ? _drawings.at(name) : added.at(name);
                error = line.error("\"" + name + "\" is drawn twice (first at " + first.file + ":" +
                                   std::to_string(first.line) + ")");
                return false;
            }
            // Otherwise the repeat would pass over to the first shape of the new frame.
            if (!pendingRepeats.empty()) {
                error = line.error("a repeat must be followed by the shape it repeats");
                return false;
            }
            current = &added[name];
            // A placement does not carry over from one frame to the next.
            place = ArtShape();
            current->name = name;
            current->file = file;
            current->line = line.number;
            continue;
        }
        if (!current) {
            error = line.error("\"" + word + "\" before the first frame line: say which frame it draws");
            return false;
        }
        if (word == kRepeatWord) {
            ArtRepeat repeat;
            if (line.fields.size() != 4 || !parseInt(line.fields[1], repeat.count) || repeat.count < 1 ||
                repeat.count > kMaxRepeat || !number(line.fields[2], repeat.dx) ||
                !number(line.fields[3], repeat.dy)) {
                error =
                    line.error("repeat takes <count from 1 to " + std::to_string(kMaxRepeat) + "> <dx> <dy>");
                return false;
            }
            // Consecutive repeats collect in written order, and the next shape takes them all.
            pendingRepeats.push_back(repeat);
            repeatLine = line.number;
            continue;
        }
        if (word == kPlaceWord) {
            const auto& f = line.fields;
            // The last two fields are optional, so they are reset first; otherwise "place 2 0 0"
            // would keep the turn and the mirror of an earlier place. A new place replaces the old
            // one and does not add to it. Mirroring needs the degrees written out, as in "place 1
            // 0 0 0 mirror".
            place.placeDegrees = 0;
            place.placeMirror = false;
            if (f.size() < 4 || f.size() > 6 || !number(f[1], place.placeScale) ||
                place.placeScale < kMinPlaceScale || place.placeScale > kMaxPlaceScale ||
                !number(f[2], place.placeX) || !number(f[3], place.placeY) ||
                (f.size() >= 5 && !number(f[4], place.placeDegrees)) ||
                (f.size() == 6 && f[5] != kMirrorWord)) {
                error = line.error("place takes <scale from 0.05 to 20> <x> <y> [<degrees> [mirror]]");
                return false;
            }
            place.placeMirror = f.size() == 6;
            continue;
        }
        ArtShape shape;
        // Copied into each shape, so a later place line leaves the shapes before it as they were.
        shape.placeScale = place.placeScale;
        shape.placeX = place.placeX;
        shape.placeY = place.placeY;
        shape.placeDegrees = place.placeDegrees;
        shape.placeMirror = place.placeMirror;
        if (!parseShape(line, shape, error)) return false;
        shape.repeats = std::move(pendingRepeats);
        // A moved-from vector has no guaranteed content. Clearing it makes sure the next shape
        // starts without repeats and the emptiness checks hold.
        pendingRepeats.clear();
        current->shapes.push_back(std::move(shape));
    }
    if (!pendingRepeats.empty()) {
        error = file + ":" + std::to_string(repeatLine) + ": this repeat is not followed by a shape";
        return false;
    }
    for (auto& [name, drawing] : added) {
        if (drawing.shapes.empty()) {
            error = file + ":" + std::to_string(drawing.line) + ": frame \"" + name + "\" draws nothing";
            return false;
        }
    }
    // The duplicate check above has ruled out names already in _drawings, so merge moves every
    // entry across.
    _drawings.merge(added);
    return true;
}

bool ArtSource::readFolder(const std::string& folder, std::string& error) {
    std::vector<std::string> files;
    std::error_code failure;
    // If the folder cannot be opened the loop body does not run, and failure tells this apart from
    // a folder without sources.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".art") files.push_back(entry.path().string());
    }
    if (failure) {
        error = folder + ": cannot be read";
        return false;
    }
    // Directory order is unspecified. Sorting makes the order of reading repeatable, and with it
    // which file is named as the first when a frame is drawn twice.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::string text;
        if (!readWholeFile(file, text)) {
            error = file + ": cannot be read";
            return false;
        }
        // Drawings from files read before a failing one stay in _drawings, so after false the
        // object holds a partial set.
        if (!parse(file, text, error)) return false;
    }
    return true;
}

// Compares both ways: first each art frame of the manifest must have a drawing, then each drawing
// must have a listed art frame. Run it after all sources are read, or frames drawn in later files
// are reported as missing.
bool ArtSource::check(const FrameManifest& frames, const std::string& framesFile, std::string& error) const {
    for (const FrameEntry& frame : frames.frames()) {
        if (frame.shape == Shape::Art && !_drawings.count(frame.name)) {
            error = framesFile + ":" + std::to_string(frame.line) + ": \"" + frame.name +
                    "\" is drawn from the art sources but none draws it";
            return false;
        }
    }
    for (const auto& [name, drawing] : _drawings) {
        const auto& all = frames.frames();
        const auto listed = std::find_if(all.begin(), all.end(),
                                         [&name = name](const FrameEntry& f) { return f.name == name; });
        if (listed == all.end() || listed->shape != Shape::Art) {
            error = drawing.file + ":" + std::to_string(drawing.line) + ": \"" + name +
                    "\" is not a frame of " + framesFile + " whose shape is art";
            return false;
        }
    }
    return true;
}

// The pointer leads into _drawings. Reading more sources does not move the map's elements, so it
// holds as long as this object does.
const ArtDrawing* ArtSource::find(const std::string& name) const {
    const auto found = _drawings.find(name);
    return found == _drawings.end() ? nullptr : &found->second;
}

}  // namespace baker
