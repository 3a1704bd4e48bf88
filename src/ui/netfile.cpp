// Load and Save: the file-name prompt, the progress and error windows, and
// the file itself. Load checks the whole file before it changes the model;
// Save writes a temporary file beside the target and renames it over the
// target, so the previous file survives any failure.
#include "ui/netfile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/backprop.h"
#include "engine/c_export.h"
#include "engine/network_image.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/screen_state.h"
#include "ui/nnmaind.h"

namespace zelk {

namespace {

constexpr int prompt_len = 30;

constexpr const char* not_numbers_text =
    "Not saved: the weights are not numbers (the training diverged: lower the learning rate).";

// The prompt window, in both modes; an empty answer (or ESC) gives "".
std::string ask_file_name(const char* prompt) {
  char answer[prompt_len + 1];
  make_window(2, 2, 40, 5, prompt_fore, prompt_back, prompt_fore, prompt_back, buffery);
  cputs(prompt);
  input_name(answer, prompt_len);
  close_window(buffery);
  return answer;
}

// A message about the file, in the red window in interactive mode or at the
// console cursor otherwise, then the ESC wait. The window is the usual
// (3, 3)-(40, 8) and grows for a name too long for it.
// The line on standard error is the title, the name and the reason, or the
// failure text given.
void report(const char* title, const std::string& name, const char* reason,
            const char* failure_text = nullptr) {
  if (in_ui) {
    const int title_line = static_cast<int>(std::strlen(title)) + 1;
    const int name_line = static_cast<int>(name.size()) + 3;
    const int reason_line = reason ? static_cast<int>(std::strlen(reason)) + 1 : 0;
    const int width = std::clamp(std::max({title_line, name_line, reason_line}), 36, 73);
    // A line that fills the width exactly leaves the cursor on the next row.
    auto rows_of = [width](int line) { return line / width + 1; };
    const int rows =
        rows_of(title_line) + rows_of(name_line) + (reason ? rows_of(reason_line) : 1) + 1;
    make_window(3, 3, 4 + width, std::min(23, 4 + rows), notice_fore, notice_back, notice_fore,
                notice_back, bufferz);
  }
  // Pieces through cputs: a name has no length limit.
  cputs(" ");
  cputs(title);
  cputs("\r\n  ");
  cputs(name.c_str());
  cputs(" \r\n");
  if (reason) {
    cputs(" ");
    cputs(reason);
    cputs("\r");
  }
  // Standard error gets the reason too, on the report's one line.
  std::string failure = std::string(title) + " " + name;
  if (reason) failure += std::string(" (") + reason + ")";
  if (failure_text) failure = failure_text;
  tap_esc(failure);
  if (in_ui) close_window(bufferz);
}

void open_progress(const char* text) {
  if (!in_ui) return;
  make_window(20, 5, 37, 7, colour::white, colour::green, colour::white, colour::green, buffery);
  cputs(text);
}

void close_progress() {
  if (in_ui) close_window(buffery);
}

std::string confirmation;

// "Saved lines.net, 2256 bytes." in the Session window of the menu interface.
void confirm(const char* done, const std::string& name, std::size_t bytes) {
  confirmation = std::string(done) + " " + name + ", " + std::to_string(bytes) + " bytes.";
  session_line(confirmation.c_str());
}

// The file image Save writes, in one go.
unsigned char file_image[netfile_max_size];

}  // namespace

const std::string& last_file_confirmation() { return confirmation; }

void load_network(const char* fname, const std::string* fname_bytes) {
  confirmation.clear();
  std::string name = fname ? fname : "";
  if (name.empty()) {
    name = ask_file_name(" Enter the LOAD file name:\r\n >");
    if (name.empty()) return;
    fname_bytes = nullptr;
  }
  const std::string path = fname_bytes ? *fname_bytes : cp437_to_utf8(name);

  // One byte more than the largest file, so an oversized file is seen as such.
  std::string image;
  const status read = read_whole_file(path.c_str(), image, netfile_max_size + 1);
  if (!read.ok()) {
    report("Error in opening:", name, read.reason().c_str());
    return;
  }
  open_progress(" Loading . . . ");
  const status loaded =
      decode_network(reinterpret_cast<const unsigned char*>(image.data()), image.size());
  close_progress();
  if (!loaded.ok()) {
    report("Not a valid network file:", name, loaded.reason().c_str());
    return;
  }
  network_changed = false;
  confirm("Loaded", name, image.size());
}

void save_network(const char* fname, const std::string* fname_bytes) {
  confirmation.clear();
  std::string name = fname ? fname : "";
  if (name.empty()) {
    name = ask_file_name(" Enter the SAVE file name:\r\n >");
    if (name.empty()) return;
    fname_bytes = nullptr;
  }
  const std::string path = fname_bytes ? *fname_bytes : cp437_to_utf8(name);

  std::size_t size = 0;
  const status encoded = encode_network(file_image, size);
  if (!encoded.ok()) {
    report("Error in saving:", name, encoded.reason().c_str());
    return;
  }
  // Load refuses such a file, so writing it would lose the good one.
  if (!image_values_finite(file_image, size)) {
    report(not_numbers_text, name, "The file was left as it was.", not_numbers_text);
    return;
  }
  open_progress(" Saving . . . ");
  const status saved = replace_file(path.c_str(), file_image, size);
  close_progress();
  if (!saved.ok()) {
    report("Error in saving:", name, saved.reason().c_str());
    return;
  }
  network_changed = false;
  confirm("Saved", name, size);
}

void export_c_network(const char* fname, const std::string* fname_bytes) {
  confirmation.clear();
  std::string name = fname ? fname : "";
  if (name.empty()) {
    name = ask_file_name(" Enter the EXPORT C file name:\r\n >");
    if (name.empty()) return;
    fname_bytes = nullptr;
  }
  // The names as shown and as opened: the rule looks at '/' and '.' only,
  // which both spell the same.
  c_export_names shown, opened;
  const status named = name_c_export(name, shown);
  if (!named.ok()) {
    report("Error in exporting:", name, named.reason().c_str());
    return;
  }
  name_c_export(fname_bytes ? *fname_bytes : cp437_to_utf8(name), opened);
  open_progress(" Exporting . . . ");
  const c_export_text text = c_export(opened);
  const status written = write_c_export(opened, text);
  close_progress();
  if (!written.ok()) {
    report("Error in exporting:", name, written.reason().c_str());
    return;
  }
  // "Exported net.c and net.h, 61205 bytes." (the two files together)
  confirmation = "Exported " + shown.c_file + " and " + shown.h_file + ", " +
                 std::to_string(text.source.size() + text.header.size()) + " bytes.";
  session_line(confirmation.c_str());
}

}  // namespace zelk
