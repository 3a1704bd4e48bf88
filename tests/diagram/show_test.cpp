// The network diagram: neuron positions, circles and connections on the
// surface, the key that ends it, the text page restored, the PNG copy.
#include "diagram/show.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "diagram_support.h"
#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "test_support.h"

namespace zelk {
namespace {

using graphics::screen;

// What a presenter sees while the diagram waits for its key.
struct key_wait_view {
  int waits = 0;
  bool in_graphics = false;
  graphics::surface picture;
};

class watching_presenter : public presenter {
 public:
  explicit watching_presenter(key_wait_view* view) : view_(view) {}
  void before_key_wait() override {
    if (view_->waits++ == 0) {
      view_->in_graphics = graphics::in_graphics_mode();
      view_->picture = screen;
    }
  }

 private:
  key_wait_view* view_;
};

void set_layers(int inputs, int hidden, int outputs) {
  network.input = inputs - 1;
  network.in_mid_layer = hidden - 1;
  network.output = outputs - 1;
}

// Runs the diagram with one key and returns what was on the surface while it
// waited.
key_wait_view run_diagram(const char* png = nullptr) {
  key_wait_view view;
  set_presenter(std::make_unique<watching_presenter>(&view));
  show_network(png);
  set_presenter(nullptr);
  return view;
}

std::vector<int> lit_rows_in_column(const graphics::surface& s, int x) {
  std::vector<int> rows;
  for (int y = 0; y < graphics::height; ++y)
    if (s.pixel(x, y)) rows.push_back(y);
  return rows;
}

TEST(ShowNetwork, PositionsOfEveryLayerSizeInTheTable) {
  struct layers {
    int inputs, hidden, outputs;
  };
  const layers cases[] = {{2, 2, 2},   {1, 1, 1},   {3, 3, 3},   {5, 5, 5},    {10, 10, 10},
                          {20, 3, 20}, {150, 5, 1}, {1, 10, 20}, {150, 10, 20}};
  for (const layers& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inputs << "-" << c.hidden << "-" << c.outputs);
    test::fresh_start().push(key_code::esc);
    set_layers(c.inputs, c.hidden, c.outputs);
    const auto in = test::point_positions(c.inputs);
    const auto hid = test::hidden_positions(c.hidden);
    const auto out = test::point_positions(c.outputs);

    key_wait_view view = run_diagram();
    ASSERT_EQ(view.waits, 1);
    EXPECT_TRUE(view.in_graphics);
    EXPECT_EQ(std::vector<int>(inputy, inputy + c.inputs), in);
    EXPECT_EQ(std::vector<int>(layery, layery + c.hidden), hid);
    EXPECT_EQ(std::vector<int>(outputy, outputy + c.outputs), out);

    // The edge columns hold just the input and output points: every line
    // leaves them one pixel a column.
    EXPECT_EQ(lit_rows_in_column(view.picture, 10), in);
    EXPECT_EQ(lit_rows_in_column(view.picture, 630), out);
    // Lines meet the middle column only at the circle centres, so that column
    // shows each centre with the top and bottom of its circle.
    std::vector<int> middle;
    for (int y : hid)
      for (int r : {y - 10, y, y + 10})
        if (r >= 0 && r < graphics::height) middle.push_back(r);
    std::sort(middle.begin(), middle.end());
    EXPECT_EQ(lit_rows_in_column(view.picture, 320), middle);
    for (int y : hid) {
      EXPECT_TRUE(view.picture.pixel(310, y));
      EXPECT_TRUE(view.picture.pixel(330, y));
    }
    // And nothing but the points, the circles and every connection line.
    EXPECT_TRUE(view.picture == test::expected_picture(in, hid, out));
  }
}

TEST(ShowNetwork, DefaultNetworkDrawsEightLinesBetweenItsPoints) {
  test::fresh_start().push(key_code::enter);
  set_layers(2, 2, 2);  // what the program starts with
  key_wait_view view = run_diagram();
  const int in[] = {50, 150}, hid[] = {5, 196}, out[] = {50, 150};
  // Each of the eight connections, drawn alone, is all there; together with
  // the points and circles they are the whole picture.
  graphics::surface all;
  auto add = [&](int x1, int y1, int x2, int y2) {
    screen.clear();
    graphics::line(x1, y1, x2, y2);
    for (int y = 0; y < graphics::height; ++y)
      for (int x = 0; x < graphics::width; ++x)
        if (screen.pixel(x, y)) {
          ASSERT_TRUE(view.picture.pixel(x, y)) << "line (" << x1 << "," << y1 << ")-(" << x2 << ","
                                                << y2 << ") misses " << x << "," << y;
          all.set(x, y, true);
        }
  };
  int lines = 0;
  for (int yi : in)
    for (int yh : hid) add(10, yi, 320, yh), ++lines;
  for (int yh : hid)
    for (int yo : out) add(320, yh, 630, yo), ++lines;
  EXPECT_EQ(lines, 8);
  screen.clear();
  graphics::circle(320, 5, 10);
  graphics::circle(320, 196, 10);
  for (int y = 0; y < graphics::height; ++y)
    for (int x = 0; x < graphics::width; ++x)
      if (screen.pixel(x, y)) all.set(x, y, true);
  for (int y : in) all.set(10, y, true);
  for (int y : out) all.set(630, y, true);
  EXPECT_TRUE(view.picture == all);
}

TEST(ShowNetwork, SingleHiddenNeuronGathersEveryLineAtTheMiddle) {
  test::fresh_start().push('x');
  set_layers(3, 1, 5);
  key_wait_view view = run_diagram();
  EXPECT_EQ(layery[0], 100);
  EXPECT_EQ(lit_rows_in_column(view.picture, 320), (std::vector<int>{90, 100, 110}));
  // Every line runs into (320, 100): the pixels beside the centre that lines
  // come in by are lit, and from the right side five lines meet there.
  for (int y : test::point_positions(3)) {
    screen.clear();
    graphics::line(10, y, 320, 100);
    for (int x = 11; x < 320; ++x)
      for (int r = 0; r < graphics::height; ++r)
        if (screen.pixel(x, r)) {
          ASSERT_TRUE(view.picture.pixel(x, r)) << x << "," << r;
        }
  }
  EXPECT_TRUE(view.picture ==
              test::expected_picture(test::point_positions(3), {100}, test::point_positions(5)));
}

TEST(ShowNetwork, SizesOutsideTheLimitsAreClampedToTheArrays) {
  struct layers {
    int input, hidden, output;  // highest indices as a script could leave them
    int want_in, want_hid, want_out;
  };
  const layers cases[] = {{-7, -1, -3, 1, 1, 1}, {400, 55, 99, 150, 10, 20}};
  for (const layers& c : cases) {
    test::fresh_start().push(key_code::esc);
    network = {c.input, c.output, c.hidden};
    key_wait_view view = run_diagram();
    EXPECT_TRUE(view.picture == test::expected_picture(test::point_positions(c.want_in),
                                                       test::hidden_positions(c.want_hid),
                                                       test::point_positions(c.want_out)));
  }
}

TEST(ShowNetwork, AnyKeyEndsItAndTheTextPageAndCursorComeBack) {
  for (bool extended : {false, true}) {
    for (int code : {int(key_code::esc), int(key_code::enter), int('q'), int(scan::f1)}) {
      const auto key = static_cast<unsigned char>(code);
      SCOPED_TRACE(testing::Message() << "key " << int(key) << (extended ? " extended" : ""));
      auto& keys = test::fresh_start();
      extended ? keys.push_scan(key) : keys.push(key);
      for (int y = 0; y < page_rows; ++y)
        for (int x = 0; x < page_cols; ++x) {
          page_char(x, y) = static_cast<unsigned char>(' ' + (x * 7 + y * 3) % 200);
          page_attr(x, y) = static_cast<unsigned char>((x + y * 5) % 256);
        }
      window(2, 3, 79, 24);
      textattr(0x1F);
      gotoxy(12, 7);
      const text_page before = video;
      const int column = cursor_column(), row = cursor_row();

      key_wait_view view = run_diagram();
      EXPECT_EQ(view.waits, 1);
      EXPECT_FALSE(graphics::in_graphics_mode());
      EXPECT_TRUE(video == before);
      EXPECT_EQ(cursor_column(), column);
      EXPECT_EQ(cursor_row(), row);
      // Text mode again: whole-screen window, default colours.
      EXPECT_EQ(test::console_window_now(), (test::console_window{1, 1, 80, 25, 7}));
      // An extended key was read whole: nothing is left for the next reader.
      EXPECT_EQ(keys.remaining(), 0u);
      EXPECT_EQ(kbhit(), 0);
    }
  }
}

// The PNG read back with libpng, one byte a pixel (0 black, 255 white).
std::vector<unsigned char> read_png(const std::string& path, png_uint_32* w, png_uint_32* h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  *w = image.width;
  *h = image.height;
  return pixels;
}

TEST(ShowNetwork, WritesThePictureToAPngBeforeTheKeyWait) {
  test::fresh_start().push(key_code::esc);
  set_layers(5, 3, 2);
  const test::temp_folder folder;
  const std::string path = folder.path() + "/net.png";
  key_wait_view view = run_diagram(path.c_str());
  png_uint_32 w = 0, h = 0;
  auto pixels = read_png(path, &w, &h);
  ASSERT_EQ(w, 640u);
  ASSERT_EQ(h, 200u);
  ASSERT_EQ(pixels.size(), 640u * 200u);
  int white = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 640; ++x) {
      unsigned char p = pixels[y * 640 + x];
      ASSERT_TRUE(p == 0 || p == 255) << x << "," << y;
      ASSERT_EQ(p == 255, view.picture.pixel(x, y)) << x << "," << y;
      white += p == 255;
    }
  EXPECT_GT(white, 1000);
  EXPECT_TRUE(test::row_text(0).find("Error") == std::string::npos);
  std::remove(path.c_str());
}

TEST(ShowNetwork, UnwritablePngIsReportedAfterTheDiagramThenTheErrorPause) {
  const test::temp_folder folder;
  const std::string dir = folder.path();
  struct bad_file {
    std::string path, reason;
  };
  std::vector<bad_file> cases = {
      {dir + "/no/such/folder/net.png", "No such file or directory"},
      {dir, "Is a directory"},
      // A name longer than any formatting buffer, said whole.
      {dir + "/" + std::string(1100, 'n') + ".png", "File name too long"}};
  if (access("/dev/full", W_OK) == 0) cases.push_back({"/dev/full", "No space left on device"});
  for (const bad_file& c : cases) {
    SCOPED_TRACE(c.path);
    auto& keys = test::fresh_start();
    keys.push(key_code::enter);  // ends the diagram
    keys.push('a');              // the error pause waits for Esc only
    keys.push(key_code::esc);
    gotoxy(1, 4);
    run_diagram(c.path.c_str());
    EXPECT_EQ(keys.remaining(), 0u);
    std::string text = test::page_dump();
    std::erase(text, '\n');  // the message wraps at the screen edge
    EXPECT_NE(text.find("Error writing picture file " + c.path + ": " + c.reason),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Hit [ESC]"), std::string::npos);  // the pause prompt is gone again
  }
}

}  // namespace
}  // namespace zelk
