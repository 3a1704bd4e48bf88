#include "diagram/show.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "diagram/svg_export.h"
#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "screen/error_chart.h"
#include "screen/input.h"
#include "screen/screen.h"
#include "screen/screen_state.h"

namespace zelk {
namespace {

static_assert(std::size(inputy) == max_inputs && std::size(layery) == max_hidden &&
              std::size(outputy) == max_outputs);

// Neuron counts from the highest indices in `network`. Every writer keeps
// them within the limits; clamping here keeps the position arrays safe anyway.
int layer_count(int highest_index, int limit) { return std::clamp(highest_index + 1, 1, limit); }

// Points spread evenly around the middle row, 200 / n apart.
void draw_point_column(int x, int n, int* positions) {
  int step = 200 / n;
  int y = 100 - ((n - 1) * step) / 2;
  for (int i = 0; i < n; ++i) {
    graphics::put_pixel(x, y, 1);
    positions[i] = y;
    y += step;
  }
}

// Hidden neurons, `m` being the highest index: 190 / m + 1 apart, so the
// outermost circles sit near the top and bottom edges.
void draw_hidden_column(int m) {
  int step = m == 0 ? 0 : 190 / m + 1;
  int y = 100 - (m * step) / 2;
  for (int j = 0; j <= m; ++j) {
    graphics::circle(320, y, 10);
    layery[j] = y;
    y += step;
  }
}

std::string counted(int n, const char* one, const char* more) {
  return std::to_string(n) + " " + (n == 1 ? one : more);
}

// The diagram's title, without its full stop: the layer sizes.
std::string diagram_title(int inputs, int hidden, int outputs) {
  return "Network diagram: " + counted(inputs, "input", "inputs") + ", " +
         counted(hidden, "hidden neuron", "hidden neurons") + ", " +
         counted(outputs, "output", "outputs");
}

void draw_network() {
  const int inputs = layer_count(network.input, max_inputs);
  const int outputs = layer_count(network.output, max_outputs);
  const int hidden = layer_count(network.in_mid_layer, max_hidden);
  graphics::set_title(diagram_title(inputs, hidden, outputs) + ".");
  draw_point_column(10, inputs, inputy);
  draw_point_column(630, outputs, outputy);
  draw_hidden_column(hidden - 1);
  for (int i = 0; i < inputs; ++i)
    for (int j = 0; j < hidden; ++j) graphics::line(10, inputy[i], 320, layery[j]);
  for (int j = 0; j < hidden; ++j)
    for (int k = 0; k < outputs; ++k) graphics::line(320, layery[j], 630, outputy[k]);
}

// Text mode 3 puts the console back to the whole screen in the default
// colours. The cursor is kept where it was, so console output goes on below
// what was there before the diagram.
void back_to_text_mode() {
  const int column = cursor_column(), row = cursor_row();
  graphics::leave_graphics_mode();
  window(1, 1, 80, 25);
  textattr(normal_attribute);
  set_cursor(column, row);
}

status write_picture(const char* path) {
  return is_svg_name(path) ? write_weight_picture(path) : write_surface_png(path);
}

// In pieces: a file name has no length limit.
void report_picture_error(const char* path, const status& error) {
  refuse_with_pause(std::string("\r\n Error writing picture file ") + path + ": " + error.reason());
}

// The keys of the Show view that save the weight picture and show the last
// run's error curve, and their hint, which comes first on the caption so a
// long file name after it cannot push it off; once a picture is saved, where
// it went takes the place of the reminder that other keys go back.
bool is_save_key(int key) { return key == 's' || key == 'S'; }
bool is_curve_key(int key) { return key == 'e' || key == 'E'; }
constexpr const char* keys_hint = " S: save the weight picture (SVG)    E: error curve";
const std::string save_hint = std::string(keys_hint) + "    any other key: back ";
constexpr int picture_name_len = 70;

std::string ask_picture_name() {
  window_save under_prompt;
  char answer[picture_name_len + 1];
  make_window(2, 2, 78, 5, prompt_fore, prompt_back, prompt_fore, prompt_back, under_prompt);
  cputs(" Enter the file name for the weight picture (SVG):\r\n >");
  input_name(answer, picture_name_len);
  close_window(under_prompt);
  return answer;
}

// The last training run's worst error per epoch over the whole page, until
// a key is pressed; the page comes back as it was.
void show_error_curve(const error_series& last_run) {
  window_save under;
  make_window(0, 0, 79, 24, view_fore, view_back, view_fore, view_back, under);
  write_string(2, 0, " Worst Error of the Last Training Run ", view_fore, view_back);
  if (last_run.epochs == 0) write_string(2, 1, " No training run yet. ", view_fore, view_back);
  const chart_colours colours = chart_colours_for(vid_seg == 0xB000, view_fore, colour::yellow,
                                                  colour::light_cyan, view_back);
  draw_error_chart(last_run, last_run.allowed, {2, 2, 77, 22}, colours);
  write_string(2, 24, " Any key: back to the diagram ", label_fore, label_back);
  if (getch() == key_code::extended) getch();
  close_window(under);
}

}  // namespace

void show_network_view(const error_series& last_run) {
  const int column = cursor_column(), row = cursor_row();
  save_screen(buffer);
  std::string caption = save_hint;
  for (;;) {
    graphics::set_caption(caption);
    graphics::enter_graphics_mode();
    draw_network();
    const int key = getch();
    if (key == key_code::extended) getch();  // an extended key ends the view, read whole
    if (key != key_code::extended && is_curve_key(key)) {
      back_to_text_mode();
      load_screen(buffer);
      show_error_curve(last_run);
      continue;
    }
    if (key == key_code::extended || !is_save_key(key)) break;

    // The name is asked on the text screen; then the diagram comes back.
    back_to_text_mode();
    load_screen(buffer);
    const std::string typed = ask_picture_name();
    caption = save_hint;
    if (typed.empty()) continue;
    const std::string name = with_svg_extension(typed);
    const status written = write_weight_picture(cp437_to_utf8(name).c_str());
    if (written.ok())
      caption = std::string(keys_hint) + "    Saved as " + name + ".";
    else
      report_picture_error(name.c_str(), written);
  }
  back_to_text_mode();
  load_screen(buffer);
  set_cursor(column, row);
}

void show_network(const char* png_file, const char* png_bytes) {
  save_screen(buffer);
  graphics::enter_graphics_mode();
  draw_network();

  const std::string path = !png_file ? "" : png_bytes ? png_bytes : cp437_to_utf8(png_file);
  const status written = png_file ? write_picture(path.c_str()) : status();
  if (png_file && written.ok()) {
    std::string title = graphics::title();
    title.pop_back();  // its full stop
    title += is_svg_name(png_file) ? "; weight picture written to " : "; picture written to ";
    graphics::set_title(title + png_file + ".");
  }

  // One key ends the diagram; the scan code of an extended key is read too,
  // so it does not reach whoever reads keys next. The key only acknowledges
  // the picture: a batch run shows it and goes on.
  if (!acknowledgement_skipped() && getch() == key_code::extended) getch();

  back_to_text_mode();
  load_screen(buffer);

  if (!written.ok()) report_picture_error(png_file, written);
}

}  // namespace zelk
