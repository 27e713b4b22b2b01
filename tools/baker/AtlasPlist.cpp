/*
 * Builds the whole property list as one string in memory and leaves saving it to the caller. The
 * frames arrive already placed, so each rectangle is only formatted, while frame names and the
 * texture name are escaped before they enter the XML.
 */
#include "tools/baker/AtlasPlist.h"

#include <sstream>

namespace baker {

// Each input character is looked at once and the result goes to a separate string, so the
// ampersand put in for a '<' is not escaped a second time.
std::string AtlasPlist::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string AtlasPlist::write(const std::vector<AtlasEntry>& entries, const std::string& textureFileName,
                              int textureWidth, int textureHeight) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    // Entries keep the caller's order. A rectangle at 10,20 of size 64 x 32 gives frame
    // {{10,20},{64,32}} but sourceColorRect {{0,0},{64,32}}, because the latter is measured inside
    // the frame itself, not inside the atlas.
    for (const AtlasEntry& e : entries) {
        const PackedRect& r = e.rect;
        out << "        <key>" << escape(e.name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << r.x << "," << r.y << "},{" << r.width
            << "," << r.height << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << r.width << ","
            << r.height << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << r.width << "," << r.height
            << "}</string>\n        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>size</key>\n        <string>{" << textureWidth << "," << textureHeight
        << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << escape(textureFileName) << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace baker
