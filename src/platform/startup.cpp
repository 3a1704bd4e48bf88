/*
 * Probes both standard streams once, refuses an interactive run that cannot have the full screen,
 * then installs a matching presenter and key source. The refusal comes before
 * make_fullscreen_presenter starts holding diagnostics, and it leaves no presenter to finish.
 */
#include "platform/startup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/failures.h"
#include "platform/key_sources.h"
#include "platform/keys.h"
#include "platform/presenter.h"
#include "platform/shutdown.h"
#include "platform/terminal_screen.h"
#include "platform/transcript.h"

namespace zelk {

int start_platform(run_mode mode) {
  install_exit_handlers();
  bool terminal_in = isatty(STDIN_FILENO), terminal_out = isatty(STDOUT_FILENO);
  bool full_screen = terminal_in && terminal_out && terminal_is_usable();
  if (mode == run_mode::interactive && !full_screen) {
    if (!terminal_in || !terminal_out) {
      std::fputs(
          "zelk: the interactive mode needs a terminal on standard input and output\n"
          "zelk: to run a script, name it: zelk SCRIPT\n",
          stderr);
    } else {
      const char* term = std::getenv("TERM");
      std::fprintf(stderr, "zelk: cannot use this terminal (TERM=%s)\n", term ? term : "");
    }
    return 2;
  }
  set_failure_reports(failure_reports_to::standard_error);
  // An interactive run that got this far has full_screen true, so the other branch serves script
  // mode alone.
  if (full_screen) {
    set_presenter(make_fullscreen_presenter(mode == run_mode::script));
    set_key_source(make_terminal_key_source());
  } else {
    set_presenter(make_transcript_presenter());
    // With stdout piped but stdin a terminal, keys still come from the keyboard, without waiting
    // for Enter.
    set_key_source(terminal_in ? make_raw_terminal_key_source(STDIN_FILENO)
                               : make_stream_key_source(STDIN_FILENO));
  }
  return 0;
}

}  // namespace zelk
