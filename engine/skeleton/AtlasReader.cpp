/*
 * Turns atlas text into an Atlas in one forward pass. AtlasReader::read makes a fresh Reader,
 * whose run() cuts the text at newlines and hands each piece to line(), which uses the _expectPage
 * and _inRegion flags to take it as a page name, a region name or a property. A region is checked
 * and completed only when something closes it: a blank line, the next region's name or the end of
 * the text. The first failure stores a message in _error, and run() then returns null instead of a
 * partial atlas.
 */
#include "engine/skeleton/AtlasReader.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine::skeleton {
namespace {

constexpr float kMaxSide = 65536.0f;  // pixels: larger pages or regions are no real export

// '\r' is included so that text with CRLF line endings parses the same, since run() cuts only at
// '\n'.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Exactly `count` comma-separated finite numbers.
bool parseNumbers(std::string_view text, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        std::size_t comma = text.find(',');
        // A comma must follow every number but the last: for count 2, "4" fails at i = 0 and "4,
        // 5, 6" at i = 1.
        if ((comma == std::string_view::npos) != (i == count - 1)) return false;
        // strtof needs a terminated string, which a view into the text is not; the end check below
        // then rejects trailing characters, as in "12px".
        std::string item(trim(text.substr(0, comma)));
        if (item.empty()) return false;
        char* end = nullptr;
        out[i] = std::strtof(item.c_str(), &end);
        if (end != item.c_str() + item.size() || !std::isfinite(out[i]) || std::fabs(out[i]) > kMaxSide)
            return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

// One pass over the lines; the first error stops it.
class Reader {
public:
    RefPtr<Atlas> run(const std::string& text, std::string* error) {
        _atlas = new Atlas();
        _atlas->release();  // the RefPtr is the one owner
        std::size_t start = 0;
        // `<=` gives the empty piece after a final newline its own turn and makes empty text one
        // blank line; once a line reaches the end, start becomes size + 1 and the loop stops.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            ++_line;
            if (!line(std::string_view(text).substr(start, end - start)) ||
                !finishRegionIf(end == text.size()))
                break;
            start = end + 1;
        }
        if (_error.empty() && _atlas->pages.empty()) _error = "no page";
        if (!_error.empty()) {
            if (error) *error = _error;
            return nullptr;
        }
        return _atlas;
    }

private:
    bool fail(const std::string& message) {
        _error = "line " + std::to_string(_line) + ": " + message;
        return false;
    }

    bool line(std::string_view raw) {
        std::string_view text = trim(raw);
        if (text.empty()) {
            // Repeated blank lines are harmless: the flag is just set again, and no page is added
            // until a name comes.
            if (!finishRegion()) return false;
            _expectPage = true;
            return true;
        }
        // Tested before the search for ':', so a page name may contain a colon.
        if (_expectPage) {
            if (_atlas->pages.size() >= AtlasReader::kMaxPages) return fail("too many pages");
            _atlas->pages.push_back(AtlasPage{std::string(text), 0.0f, 0.0f, nullptr});
            _expectPage = false;
            return true;
        }
        std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            // The previous region has to be closed before the push_back below, because
            // finishRegion() works on regions.back().
            if (!finishRegion()) return false;
            if (_atlas->regions.size() >= AtlasReader::kMaxRegions) return fail("too many regions");
            AtlasRegion region;
            region.name = std::string(text);
            // At least one page exists here, since _expectPage starts true and only a page name
            // clears it, so the index is 0 or more.
            region.page = static_cast<int>(_atlas->pages.size()) - 1;
            _atlas->regions.push_back(region);
            _inRegion = true;
            _hasSize = _hasOriginal = false;
            return true;
        }
        std::string_view key = trim(text.substr(0, colon));
        std::string_view value = trim(text.substr(colon + 1));
        return _inRegion ? regionProperty(key, value) : pageProperty(key, value);
    }

    bool pageProperty(std::string_view key, std::string_view value) {
        if (key != "size") return true;  // format, filter, repeat, pma: the backend decides those
        float size[2];
        if (!parseNumbers(value, size, 2) || size[0] < 0 || size[1] < 0) return fail("bad page size");
        _atlas->pages.back().width = size[0];
        _atlas->pages.back().height = size[1];
        return true;
    }

    bool regionProperty(std::string_view key, std::string_view value) {
        AtlasRegion& r = _atlas->regions.back();
        float n[4];
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                r.rotated = true;
            } else if (value == "false" || value == "0") {
                r.rotated = false;
            } else {
                return fail("region \"" + r.name + "\": unsupported rotate \"" + std::string(value) + "\"");
            }
        } else if (key == "xy") {
            if (!parseNumbers(value, n, 2)) return badValue(r, key);
            r.x = n[0];
            r.y = n[1];
        } else if (key == "size") {
            if (!parseNumbers(value, n, 2) || n[0] < 0 || n[1] < 0) return badValue(r, key);
            r.width = n[0];
            r.height = n[1];
            _hasSize = true;
        } else if (key == "bounds") {
            if (!parseNumbers(value, n, 4) || n[2] < 0 || n[3] < 0) return badValue(r, key);
            r.x = n[0];
            r.y = n[1];
            r.width = n[2];
            r.height = n[3];
            _hasSize = true;
        } else if (key == "orig") {
            if (!parseNumbers(value, n, 2) || n[0] < 0 || n[1] < 0) return badValue(r, key);
            r.originalWidth = n[0];
            r.originalHeight = n[1];
            _hasOriginal = true;
        } else if (key == "offset") {
            if (!parseNumbers(value, n, 2)) return badValue(r, key);
            r.offsetX = n[0];
            r.offsetY = n[1];
        } else if (key == "offsets") {
            if (!parseNumbers(value, n, 4) || n[2] < 0 || n[3] < 0) return badValue(r, key);
            r.offsetX = n[0];
            r.offsetY = n[1];
            r.originalWidth = n[2];
            r.originalHeight = n[3];
            _hasOriginal = true;
        } else if (key == "index") {
            if (!parseNumbers(value, n, 1)) return badValue(r, key);
            // parseNumbers has limited the magnitude to kMaxSide, so the cast fits an int; a
            // fraction is cut off, 2.7 giving 2.
            r.index = static_cast<int>(n[0]);
        }
        return true;
    }

    bool badValue(const AtlasRegion& r, std::string_view key) {
        return fail("region \"" + r.name + "\": bad \"" + std::string(key) + "\"");
    }

    bool finishRegionIf(bool atEnd) { return !atEnd || finishRegion(); }

    bool finishRegion() {
        if (!_inRegion) return true;
        _inRegion = false;
        AtlasRegion& r = _atlas->regions.back();
        // The flag, not a zero width, marks a missing size, so "size: 0, 0" is accepted. The line
        // number in this message is that of the line that closed the region.
        if (!_hasSize) return fail("region \"" + r.name + "\" has no size");
        // Left until the close because "orig" and "size" may come in either order.
        if (!_hasOriginal) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        return true;
    }

    RefPtr<Atlas> _atlas;
    std::string _error;
    int _line = 0;
    bool _expectPage = true;
    bool _inRegion = false;
    bool _hasSize = false;
    bool _hasOriginal = false;
};

}  // namespace

RefPtr<Atlas> AtlasReader::read(const std::string& text, std::string* error) {
    return Reader().run(text, error);
}

}  // namespace engine::skeleton
