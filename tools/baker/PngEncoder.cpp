#include "tools/baker/PngEncoder.h"

#include <png.h>

#include <vector>

namespace baker {

namespace {

// Flat placeholder colours turn into runs of zeros under the "sub" filter, which a fast
// deflate level packs tightly; trying every filter per row would triple the bake time.
constexpr int kCompressionLevel = 3;

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// libpng reports errors through longjmp; the message is kept for the caller.
void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

}  // namespace

// Everything libpng may longjmp out of happens here, where no C++ object needs unwinding.
static bool writeImage(png_structp png, png_infop info, png_bytepp rows, png_uint_32 width,
                       png_uint_32 height, int filter) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, rows, height);
    png_write_end(png, info);
    return true;
}

bool PngEncoder::encode(const Canvas& canvas, std::string& bytes, std::string& error, RowFilter filter) {
    bytes.clear();
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.height()));
    for (int y = 0; y < canvas.height(); ++y) {
        // libpng only reads the rows; its interface is not const-correct.
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(canvas.pixels().data() + static_cast<std::size_t>(y) * canvas.width() * 4);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &bytes, appendBytes, flushNothing);
        written = writeImage(png, info, rows.data(), static_cast<png_uint_32>(canvas.width()),
                             static_cast<png_uint_32>(canvas.height()),
                             filter == RowFilter::None ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written && error.empty()) error = "libpng could not encode the image";
    return written;
}

}  // namespace baker
