// The graphics surface as a PNG file: encoded in memory, then written as one
// file, so a failed write leaves any earlier picture as it was.
#include <png.h>

#include <string>
#include <vector>

#include "diagram/show.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace zelk {
namespace {

constexpr int row_bytes = graphics::width / 8;

// libpng reports its errors by longjmp; keep the message for the caller.
void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void flush_nothing(png_structp) {}

// Writes the surface rows as a one-bit grey image: the surface already keeps
// eight pixels a byte, leftmost in the high bit, 1 for white, as PNG does.
// Returns false with *error set when libpng gives up. No C++ object with a
// destructor lives across setjmp.
bool encode(std::vector<unsigned char>* out, std::string* error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, on_png_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, append_bytes, flush_nothing);
  png_set_IHDR(png, info, graphics::width, graphics::height, 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < graphics::height; ++y)
    png_write_row(png, &graphics::screen.bits[static_cast<std::size_t>(y) * row_bytes]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

status write_surface_png(const char* path) {
  std::vector<unsigned char> image;
  std::string reason;
  if (!encode(&image, &reason))
    return status::failure(reason.empty() ? "the picture could not be encoded" : reason);
  return replace_file(path, image.data(), image.size());
}

}  // namespace zelk
