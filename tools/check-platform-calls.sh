#!/usr/bin/env bash
# Fails when code in src/ outside src/platform/ calls the system's file or
# clock functions itself: files go through platform/files.h, time through the
# platform's clock. Calls on a descriptor or a FILE* (read, write, fclose...)
# need one of these to open it first, so the names that open, name or time
# things are enough. Comments and string literals are not looked at.
set -euo pipefail
cd "$(dirname "$0")/.."

calls='fopen|freopen|fdopen|tmpfile|tmpnam|open|openat|creat|stat|fstat|lstat|fstatat|access|faccessat|remove|rename|renameat|link|symlink|unlink|unlinkat|mkstemp|mkostemp|mkdtemp|fsync|fdatasync|realpath|truncate|ftruncate|chmod|fchmod|umask|mkdir|rmdir|opendir|fdopendir|mkfifo|clock_gettime|gettimeofday|time|clock'
# A call: the name standing alone (not a member, not part of a longer name),
# perhaps as ::name or std::name, followed by "(".
call_pattern="(^|[^A-Za-z0-9_.>:]|[^A-Za-z0-9_]::|std::)($calls)[[:space:]]*\\("
# Whole facilities that reach the system directly.
facility_pattern='std::(chrono|filesystem)|<(chrono|filesystem|fstream)>|[io]?fstream'

status=0
while IFS= read -r file; do
  # Drop // comments, one-line /* */ comments and the contents of literals.
  found=$(sed -E -e 's://.*$::' -e 's:/\*.*\*/::g' -e 's/"([^"\\]|\\.)*"/""/g' \
    -e "s/'([^'\\\\]|\\\\.)*'/''/g" "$file" |
    grep -nE "$call_pattern|$facility_pattern" || true)
  if [ -n "$found" ]; then
    while IFS= read -r line; do
      echo "system call outside src/platform/: $file:$line"
    done <<<"$found"
    status=1
  fi
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'src/*.c' | grep -v '^src/platform/')
if [ "$status" -ne 0 ]; then
  echo "use the file interface (platform/files.h) or the platform's clock instead"
fi
exit "$status"
