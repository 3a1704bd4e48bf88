#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "diagram/show.h"
#include "platform/file_open.h"
#include "platform/graphics.h"

namespace zelk {
namespace {

constexpr int row_bytes = graphics::width / 8;

// libpng reports its errors by longjmp; keep the message for the caller.
void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  // A failed write leaves the system's reason in errno, which says more.
  if (error) *error = errno != 0 ? std::strerror(errno) : message;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Writes the surface rows as a one-bit grey image: the surface already keeps
// eight pixels a byte, leftmost in the high bit, 1 for white, as PNG does.
// Returns false with *error set when libpng gives up or the file cannot be
// written completely. No C++ object with a destructor lives across setjmp.
bool encode(std::FILE* file, std::string* error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, on_png_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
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

bool write_surface_png(const char* path, std::string* error) {
  std::string reason;
  std::FILE* file = fopen_no_wait(path, "wb");
  if (!file) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  errno = 0;
  bool ok = encode(file, &reason);
  if (ok && std::fflush(file) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (ok && std::ferror(file)) {
    ok = false;
    reason = "write error";
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    struct stat st;
    // Leave no half-written picture behind (but never remove a device).
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) std::remove(path);
    if (reason.empty()) reason = "the picture could not be encoded";
    if (error) *error = reason;
  }
  return ok;
}

}  // namespace zelk
