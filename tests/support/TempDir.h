// TempDir: a fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
//
// Tests that write files (the settings store, content fixtures) make one per test so nothing
// they leave behind reaches another test or the player's real data folder.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, ending with '/'.
    const std::string& path() const { return _path; }
    // path() + relative.
    std::string file(const std::string& relative) const { return _path + relative; }
    // Writes `content` to `relative` (creating its folders) and returns the full path.
    std::string write(const std::string& relative, const std::string& content) const;
    // Writes a real PNG of `width` x `height` pixels in one colour (RGBA) and returns the path.
    std::string writePng(const std::string& relative, int width, int height,
                         unsigned rgba = 0xFF8000FFu) const;
    // The content of `relative`, or "" when it cannot be read.
    std::string read(const std::string& relative) const;
    // True when `relative` exists (file or folder).
    bool exists(const std::string& relative) const;

private:
    std::string _path;
};

}  // namespace testsupport
