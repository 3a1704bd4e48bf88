// Choosing the presenter and the key source from how the program was started
// and what stdin and stdout are.
#pragma once

namespace zelk {

enum class run_mode { script, interactive };

// Installs the exit handlers, then:
//  - script mode: the full screen and terminal keys when stdin and stdout are
//    terminals; otherwise the transcript on stdout, with keys from the
//    terminal in raw mode when stdin is one and from the stream when not;
//  - interactive mode: the full screen, which needs terminals on both.
// Returns 0 when ready, or an exit status (2) after saying why on stderr.
int start_platform(run_mode mode);

}  // namespace zelk
