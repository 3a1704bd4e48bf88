// The folder of one run of a seed sweep. Each run works in a folder of its own
// (the process's current folder) and shares the files of the folder the sweep
// started in: the file layer routes every name it opens through here.
//  - Reading: a relative name is read from the run's folder when the file is
//    there (so SAVE then LOAD reads what the run saved), otherwise from the
//    starting folder (pair files, test files, networks to load).
//  - Writing: a relative name that stays inside the run's folder is written
//    there (missing folders on the way are made); an absolute name, or one
//    that leaves the run's folder, is refused.
//  - Appending: as writing, but a file that exists only in the starting
//    folder is first copied into the run's folder, and the copy grows.
// Outside a sweep nothing is routed.
#pragma once

#include <string>

#include "platform/status.h"

namespace zelk {

// The starting folder (absolute); empty ends the routing.
void set_run_folder_start(const std::string& start_folder);
bool in_run_folder();

enum class file_use { read, write, append };

// The name to open for this use: `name` itself outside a sweep; in one, the
// name under the rules above, or a refusal saying why.
status route_file_name(const char* name, file_use use, std::string& routed);

}  // namespace zelk
