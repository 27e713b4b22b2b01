/*
 * Gives a test its own folder on disk, which lives exactly as long as the object. All other
 * methods take paths relative to that folder, and the writers create the subfolders they need and
 * return the full path.
 */
#include "tests/support/TempDir.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    // mkdtemp overwrites the six X in place with a unique ending, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "brontail-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern + "/";
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure there and does not throw it out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = _path + relative;
    std::filesystem::create_directories(full.parent_path());
    // An existing file is replaced. Binary mode keeps line ends as given.
    std::ofstream(full, std::ios::binary) << content;
    return full.string();
}

std::string TempDir::writePng(const std::string& relative, int width, int height, unsigned rgba) const {
    std::filesystem::path full = _path + relative;
    std::filesystem::create_directories(full.parent_path());
    FILE* file = std::fopen(full.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + full.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    // The highest byte comes first: 0xFF800040 gives FF, 80, 00, 40 for red, green, blue and
    // alpha.
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<png_byte>(rgba >> (24 - 8 * (i % 4)));
    // Every row is the same buffer, so the image has one colour.
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return full.string();
}

std::string TempDir::read(const std::string& relative) const {
    // A missing file reads as an empty string; exists tells the two apart.
    std::ifstream in(_path + relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool TempDir::exists(const std::string& relative) const { return std::filesystem::exists(_path + relative); }

}  // namespace testsupport
