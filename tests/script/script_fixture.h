// Shared fixture for the command-language tests: a fresh process state, a
// presenter that records everything printed through the console (the script's
// transcript), scripted keys, and scripts written into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/command.h"
#include "platform/presenter.h"
#include "script/cmdlang.h"
#include "test_support.h"

namespace zelk::test {

class transcript_recorder : public presenter {
 public:
  explicit transcript_recorder(std::string* out) : out_(out) {}
  void console_output(unsigned char ch) override { out_->push_back(static_cast<char>(ch)); }

 private:
  std::string* out_;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keys = &fresh_start();
    set_presenter(std::make_unique<transcript_recorder>(&out));
    init_lens();
  }
  void TearDown() override {
    set_presenter(nullptr);
    set_command_runner(nullptr);
  }

  // Runs the text as a script file; returns execute_cmd_file's result.
  int run(const std::string& script) {
    std::string path = dir + "/script.zlk";
    write_file(path, script);
    return execute_cmd_file(path.c_str());
  }
  // Queues n Esc keys, to be taken by that many error pauses.
  void escapes(int n) {
    for (int i = 0; i < n; ++i) keys->push(key_code::esc);
  }
  bool printed(const std::string& text) const { return out.find(text) != std::string::npos; }

  scripted_keys* keys = nullptr;
  std::string out;  // everything written through the console
  temp_folder folder;
  std::string dir = folder.path();
};

}  // namespace zelk::test
