// The Show view's save key and DRAWNETWORK with an SVG name: the weight
// picture written safely, the hint beside the picture, every other key ending
// the view as before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diagram/show.h"
#include "diagram/show_state.h"
#include "diagram/svg_export.h"
#include "diagram_support.h"
#include "engine/backprop.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/page.h"
#include "platform/presenter.h"
#include "test_support.h"

namespace zelk {
namespace {

// The page's text with line ends and blanks removed: a message wraps at the
// screen edge, where a blank may fall at a line's end.
std::string squeezed(std::string text) {
  std::erase(text, '\n');
  std::erase(text, ' ');
  return text;
}

struct scratch_dir {
  test::temp_folder folder;
  const std::string& path = folder.path();
};

// What the user saw at each key wait.
struct wait_seen {
  bool in_graphics;
  std::string caption, page;
  graphics::surface picture;
};

class recording_presenter : public presenter {
 public:
  explicit recording_presenter(std::vector<wait_seen>* seen) : seen_(seen) {}
  void before_key_wait() override {
    seen_->push_back(
        {graphics::in_graphics_mode(), graphics::caption(), test::page_dump(), graphics::screen});
  }

 private:
  std::vector<wait_seen>* seen_;
};

// A 5-2-5 network with weights of both signs and a page full of text.
scripted_keys& start_with_network() {
  auto& keys = test::fresh_start();
  network = {4, 4, 1};  // 5 inputs, 2 hidden, 5 outputs
  assign_weights(7);
  for (int y = 0; y < page_rows; ++y)
    for (int x = 0; x < page_cols; ++x) {
      page_char(x, y) = static_cast<unsigned char>('A' + (x + y) % 26);
      page_attr(x, y) = 0x1F;
    }
  window(2, 3, 79, 24);
  textattr(0x1F);
  gotoxy(9, 5);
  return keys;
}

// The last run's errors the view is given to chart.
error_series last_run;

std::vector<wait_seen> run_view() {
  std::vector<wait_seen> seen;
  set_presenter(std::make_unique<recording_presenter>(&seen));
  show_network_view(last_run);
  set_presenter(nullptr);
  return seen;
}

// The page, the cursor and the mode are as before the view.
struct page_before {
  text_page page = video;
  int column = cursor_column(), row = cursor_row();
  void expect_back() const {
    EXPECT_TRUE(video == page);
    EXPECT_EQ(cursor_column(), column);
    EXPECT_EQ(cursor_row(), row);
    EXPECT_FALSE(graphics::in_graphics_mode());
    EXPECT_EQ(graphics::caption(), "");
  }
};

const std::string keys_hint = " S: save the weight picture (SVG)    E: error curve";
const std::string hint = keys_hint + "    any other key: back ";

TEST(ShowView, NamesItsSaveKeyBesideTheUnchangedDiagramAndEveryOtherKeyEndsIt) {
  for (bool extended : {false, true})
    for (int code : extended ? std::vector<int>{0x3B, 31} : std::vector<int>{27, 13, 'q', 'a'}) {
      SCOPED_TRACE(testing::Message() << "key " << code << (extended ? " extended" : ""));
      auto& keys = start_with_network();
      extended ? keys.push_scan(static_cast<unsigned char>(code))
               : keys.push(static_cast<unsigned char>(code));
      const page_before before;
      const auto seen = run_view();
      ASSERT_EQ(seen.size(), 1u) << "no prompt, no second look";
      EXPECT_TRUE(seen[0].in_graphics);
      EXPECT_EQ(seen[0].caption, hint);
      EXPECT_TRUE(seen[0].picture == test::expected_picture(test::point_positions(5),
                                                            test::hidden_positions(2),
                                                            test::point_positions(5)));
      EXPECT_EQ(keys.remaining(), 0u);
      before.expect_back();
    }
}

// E shows the last training run's errors over the whole page; any key
// brings the diagram back, and the page is as before when the view ends.
TEST(ShowView, EShowsTheLastRunsErrorCurveOverThePageThenTheDiagramComesBack) {
  for (int epochs : {0, 1500}) {
    SCOPED_TRACE(epochs);
    auto& keys = start_with_network();
    last_run.clear();
    last_run.allowed = 0.05;
    for (int e = 0; e < epochs; ++e) last_run.add(0.6 / (1 + e * 0.01));
    keys.push('e');
    keys.push_scan(scan::up);  // an extended key leaves the curve, read whole
    keys.push('E');
    keys.push('x');
    keys.push(key_code::esc);
    const page_before before;
    const auto seen = run_view();
    ASSERT_EQ(seen.size(), 5u);
    for (int i : {1, 3}) {
      EXPECT_FALSE(seen[i].in_graphics);
      const std::string& page = seen[i].page;
      EXPECT_EQ(page.find("╔═ Worst Error of the Last Training Run ═══"), 0u) << page;
      EXPECT_NE(page.find(" Any key: back to the diagram "), std::string::npos);
      EXPECT_EQ(page.find(" No training run yet. ") != std::string::npos, epochs == 0);
      EXPECT_NE(page.find(std::to_string(epochs) + " ║"), std::string::npos) << page;
      EXPECT_NE(page.find(" 0.01┤"), std::string::npos) << page;  // below the 0.05 line
    }
    for (int i : {0, 2, 4}) {
      EXPECT_TRUE(seen[i].in_graphics);
      EXPECT_EQ(seen[i].caption, hint);
      EXPECT_TRUE(seen[i].picture == seen[0].picture);
    }
    EXPECT_EQ(keys.remaining(), 0u);
    before.expect_back();
  }
}

TEST(ShowView, SSavesTheWeightPictureUnderTheNameTypedAndTheDiagramComesBack) {
  for (unsigned char key : {'s', 'S'}) {
    SCOPED_TRACE(key);
    scratch_dir dir;
    const std::string path = dir.path + "/w.svg";
    auto& keys = start_with_network();
    keys.push(key);
    keys.push_text(path.c_str());
    keys.push(key_code::enter);
    keys.push(key_code::esc);  // leaves the diagram shown again
    const page_before before;
    const auto seen = run_view();

    ASSERT_GE(seen.size(), 3u);
    // The name is asked on the text screen, with the line editor.
    EXPECT_FALSE(seen[1].in_graphics);
    EXPECT_NE(seen[1].page.find("Enter the file name for the weight picture (SVG):"),
              std::string::npos)
        << seen[1].page;
    EXPECT_NE(seen[seen.size() - 2].page.find(" >" + path), std::string::npos)
        << "the name as typed";
    // Back to the diagram, which says where the picture went.
    const wait_seen& last = seen.back();
    EXPECT_TRUE(last.in_graphics);
    EXPECT_EQ(last.caption, keys_hint + "    Saved as " + path + ".");
    EXPECT_TRUE(last.picture == seen[0].picture);
    EXPECT_EQ(test::read_file(path), weight_picture_svg(current_weight_model()));
    EXPECT_EQ(keys.remaining(), 0u);
    before.expect_back();
  }
}

TEST(ShowView, EscAtTheNameWritesNothingAndTheDiagramComesBack) {
  scratch_dir dir;
  auto& keys = start_with_network();
  const std::string path = dir.path + "/w.svg";
  keys.push('s');
  keys.push_text(path.c_str());
  keys.push(key_code::esc);  // the line editor gives up
  keys.push('q');            // ends the diagram
  const page_before before;
  const auto seen = run_view();
  EXPECT_TRUE(seen.back().in_graphics);
  EXPECT_EQ(seen.back().caption, hint);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(keys.remaining(), 0u);
  before.expect_back();
}

TEST(ShowView, AFileThatCannotBeWrittenIsReportedThenTheDiagramComesBack) {
  scratch_dir dir;
  const std::string path = dir.path + "/no/such/folder/w.svg";
  auto& keys = start_with_network();
  keys.push('s');
  keys.push_text(path.c_str());
  keys.push(key_code::enter);
  keys.push('a');  // the error pause waits for Esc only
  keys.push(key_code::esc);
  keys.push(key_code::enter);  // ends the diagram
  const page_before before;
  const auto seen = run_view();
  bool reported = false;
  for (const wait_seen& w : seen)
    reported |= !w.in_graphics &&
                squeezed(w.page).find(squeezed("Error writing picture file " + path +
                                               ": No such file or directory")) != std::string::npos;
  EXPECT_TRUE(reported);
  EXPECT_TRUE(seen.back().in_graphics);
  EXPECT_EQ(seen.back().caption, hint);
  EXPECT_EQ(keys.remaining(), 0u);
  before.expect_back();  // the message goes with the view
}

// --- DRAWNETWORK(name.svg) -------------------------------------------------

std::vector<wait_seen> run_diagram(const std::string& file) {
  std::vector<wait_seen> seen;
  set_presenter(std::make_unique<recording_presenter>(&seen));
  show_network(file.c_str());
  set_presenter(nullptr);
  return seen;
}

TEST(DrawNetworkSvg, ASvgNameGetsTheWeightPictureBeforeTheKeyWaitAndTheDiagramAsBefore) {
  for (const char* name : {"w.svg", "W.SVG"}) {
    SCOPED_TRACE(name);
    scratch_dir dir;
    const std::string path = dir.path + "/" + name;
    start_with_network().push(key_code::esc);
    struct watch : presenter {
      std::string path, at_wait;
      void before_key_wait() override { at_wait = test::read_file(path); }
    };
    auto owned = std::make_unique<watch>();
    watch* w = owned.get();
    w->path = path;
    set_presenter(std::move(owned));
    show_network(path.c_str());
    EXPECT_EQ(w->at_wait, weight_picture_svg(current_weight_model()));
    set_presenter(nullptr);
    EXPECT_EQ(graphics::caption(), "");
  }
}

TEST(DrawNetworkSvg, AnOldPictureIsReplacedWholeKeepingItsModeAndItsLink) {
  scratch_dir dir;
  const std::string real = dir.path + "/real.svg", link = dir.path + "/link.svg";
  test::write_file(real, std::string(200000, 'x'));  // longer than the new picture
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  ASSERT_EQ(symlink("real.svg", link.c_str()), 0);
  start_with_network().push(key_code::esc);
  run_diagram(link);
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(test::read_file(real), weight_picture_svg(current_weight_model()));
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);
}

TEST(DrawNetworkSvg, UnwritableNamesAreReportedAsForThePngAndNothingIsLeft) {
  scratch_dir dir;
  ASSERT_EQ(mkdir((dir.path + "/folder.svg").c_str(), 0755), 0);
  struct bad_file {
    std::string path, reason;
  };
  const bad_file cases[] = {
      {dir.path + "/no/such/folder/w.svg", "No such file or directory"},
      {dir.path + "/folder.svg", "Is a directory"},
      {dir.path + "/" + std::string(1100, 'n') + ".svg", "File name too long"}};
  for (const bad_file& c : cases) {
    SCOPED_TRACE(c.reason);
    auto& keys = start_with_network();
    keys.push(key_code::enter);  // ends the diagram
    keys.push(key_code::esc);    // the error pause
    gotoxy(1, 4);
    run_diagram(c.path);
    EXPECT_EQ(keys.remaining(), 0u);
    const std::string text = squeezed(test::page_dump());
    EXPECT_NE(text.find(squeezed("Error writing picture file " + c.path + ": " + c.reason)),
              std::string::npos)
        << text;
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "only the folder: no temporary file left";
}

}  // namespace
}  // namespace zelk
