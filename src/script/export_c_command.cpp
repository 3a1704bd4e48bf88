#include "script/export_c_command.h"

#include <cstdio>
#include <string>

#include "engine/c_export.h"
#include "engine/network_image.h"
#include "platform/diagnostics.h"
#include "platform/files.h"

namespace zelk {

namespace {

int fail(const std::string& name, const std::string& reason) {
  std::fprintf(stderr, "zelk: --export-c: %s: %s\n", visible_text(name).c_str(),
               visible_text(reason).c_str());
  return 1;
}

// The network's name with its extension (a dot past the first character of
// its last part) taken off: "nets/xor.net" -> "nets/xor".
std::string without_extension(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t base_at = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > base_at ? name.substr(0, dot) : name;
}

}  // namespace

int export_c_command(const char* network_file, const char* out_file) {
  std::string image;
  if (const status read = read_regular_file(network_file, image, netfile_max_size + 1); !read.ok())
    return fail(network_file, read.reason());
  if (const status loaded =
          decode_network(reinterpret_cast<const unsigned char*>(image.data()), image.size());
      !loaded.ok())
    return fail(network_file, "not a valid network file: " + loaded.reason());
  const std::string out = out_file ? out_file : without_extension(network_file);
  c_export_names names;
  if (const status named = name_c_export(out, names); !named.ok()) return fail(out, named.reason());
  const c_export_text text = c_export(names);
  if (const status written = write_c_export(names, text); !written.ok())
    return fail(names.c_file, written.reason());
  std::printf("Exported %s and %s, %zu bytes.\n", visible_text(names.c_file).c_str(),
              visible_text(names.h_file).c_str(), text.source.size() + text.header.size());
  return 0;
}

}  // namespace zelk
