/*
 * Reads text and turns it into numbered lines of fields, then single fields into numbers and
 * colours. splitManifest hands each line to splitFields, which scans it once from left to right.
 * The field parsers give no message of their own, just false, so the caller words the error with
 * ManifestLine::error.
 */
#include "tools/baker/ManifestLine.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace baker {

std::string ManifestLine::error(const std::string& message) const {
    return file + ":" + std::to_string(number) + ": " + message;
}

namespace {

// Splits one line; false on an unterminated quote.
bool splitFields(const std::string& line, std::vector<std::string>& fields) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank because getline removes just the newline, so files
        // with Windows line ends split the same way.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
            break;  // "# ..." is a comment; "#ff8800" is a colour
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            // There is no escape for a quote inside quotes. An empty pair "" still adds a field,
            // and the closing quote ends the field even when no blank follows.
            fields.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // Inside an unquoted field, '#' and '"' are ordinary characters; they have a meaning
            // only where a field starts.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            fields.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<ManifestLine>> splitManifest(const std::string& file, const std::string& text,
                                                       std::string& error) {
    std::vector<ManifestLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before lines without fields are dropped, so messages carry the line number an
        // editor shows.
        ++number;
        ManifestLine line{file, number, {}};
        if (!splitFields(raw, line.fields)) {
            error = line.error("a double quote is not closed");
            return std::nullopt;
        }
        if (!line.fields.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // For an empty file this sets the fail bit on `buffer`, not on `in`, so the read still
    // succeeds with empty text.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

bool parseInt(const std::string& field, int& out) {
    if (field.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const long value = std::strtol(field.c_str(), &end, 10);
    // Text left over after the digits, as in "12px", fails; the limits keep the value within int
    // before the cast.
    if (errno != 0 || *end != '\0' || value < -1000000 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseDouble(const std::string& field, double& out) {
    if (field.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(field.c_str(), &end);
    // Only NaN differs from itself, and strtod accepts the word "nan".
    if (errno != 0 || *end != '\0' || value != value) return false;
    out = value;
    return true;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parseColour(const std::string& field, Rgba& out) {
    if ((field.size() != 7 && field.size() != 9) || field[0] != '#') return false;
    std::uint8_t parts[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and leave alpha at 255; nine give a fourth that sets it.
    // "#ff8800" becomes 255, 136, 0, 255.
    for (std::size_t i = 0; i * 2 + 1 < field.size(); ++i) {
        const int high = hexDigit(field[1 + i * 2]);
        const int low = hexDigit(field[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = Rgba{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace baker
