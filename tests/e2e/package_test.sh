#!/usr/bin/env bash
# The Debian package of the build the binary comes from: made with cpack into
# a scratch folder; its control fields (the dependencies against the libraries
# the binary needs) and file list read back; unpacked, every file where the
# listing puts it with the checksums the package records; and the unpacked
# binary running the unpacked XOR example with piped keys.
# Usage: package_test.sh <path-to-zelk> <source-dir>
set -u
. "$(dirname "$0")/lib.sh"
e2e_start "$1" "$2"

build=$(dirname "$zelk")
[ -f "$build/CPackConfig.cmake" ] || { fail "no CPackConfig.cmake beside $zelk"; e2e_finish; }
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  fail "dpkg-deb and dpkg-shlibdeps are needed (dpkg-dev: tools/install-deps.sh main tests)"
  e2e_finish
fi

# -B puts the package and cpack's staging folder in the scratch folder, not
# the build. cpack first brings the build up to date: after a build, nothing
# to do. A umask that keeps everything private must not reach the package.
(umask 077 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >cpack.log 2>&1 ||
  { fail "cpack failed: $(cat cpack.log)"; e2e_finish; }

version=$("$zelk" --version | awk '{ print $2; exit }')
arch=$(dpkg --print-architecture)
deb="$work/out/zelk_${version}_${arch}.deb"
[ -f "$deb" ] || { fail "no $(basename "$deb"); made: $(ls "$work/out")"; e2e_finish; }

# --- control fields ---------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelk ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version), binary says $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
[ -n "$(field Description)" ] || fail "no Description field"
# Every library the binary needs is declared through the package that holds
# it here, whichever names this release gives those packages.
depends=$(field Depends)
dpkg-deb --info "$deb" | grep -qF "Depends: $depends" || fail "dpkg-deb --info lacks Depends"
owner_of() {  # the package that holds the file $1 (with or without /usr on merged systems)
  dpkg -S "$1" 2>/dev/null || dpkg -S "${1#/usr}" 2>/dev/null || dpkg -S "/usr$1" 2>/dev/null
}
needed=$(readelf -d "$zelk" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no libraries in $zelk"
for lib in $needed; do
  path=$(ldd "$zelk" | awk -v lib="$lib" '$1 == lib && $2 == "=>" { print $3 }')
  owner=$(owner_of "$path" | sed -n '1s/[:,].*//p')
  [ -n "$owner" ] || { fail "no package holds $lib ($path)"; continue; }
  echo "$depends" | tr ',|' '\n\n' | awk '{ print $1 }' | grep -qxF -- "$owner" ||
    fail "Depends lacks $owner (for $lib): $depends"
done

# --- the files, where the package says --------------------------------------
dpkg-deb -c "$deb" | awk '{ print substr($1, 1, 1), $NF }' >listing
for f in ./usr/bin/zelk ./usr/share/man/man1/zelk.1.gz ./usr/share/doc/zelk/commands.md \
  ./usr/share/doc/zelk/network-file.md ./usr/share/doc/zelk/arithmetic.md \
  ./usr/share/doc/zelk/coming-from-fann.md ./usr/share/doc/zelk/examples/iris.zlk \
  ./usr/share/doc/zelk/examples/iris-train.data ./usr/share/doc/zelk/examples/iris-LICENSE.txt \
  ./usr/share/doc/zelk/README.md ./usr/share/doc/zelk/examples/logic.zlk \
  ./usr/share/doc/zelk/examples/letters.zlk ./usr/share/doc/zelk/examples/advisor.zlk \
  ./usr/share/doc/zelk/examples/digits.zlk ./usr/share/doc/zelk/examples/digits.pairs \
  ./usr/share/doc/zelk/examples/digits.test ./usr/share/doc/zelk/copyright \
  ./usr/share/doc/zelk/weights-example.png; do
  grep -qxF -- "- $f" listing || fail "the package lacks $f"
done
# Folders 0755, files 0644 and the program 0755, whatever the umask.
dpkg-deb -c "$deb" | awk '{ print $1, $NF }' >modes
while read -r mode path; do
  case "$path" in
    */) want=drwxr-xr-x ;;
    ./usr/bin/zelk) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
done <modes
grep -q ' \./usr/\(local\|lib\|include\)' listing && fail "unexpected folders: $(cat listing)"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
while read -r type path; do
  case "$type" in
    d) [ -d "$root/$path" ] || fail "unpacked: $path is not a folder" ;;
    -) [ -f "$root/$path" ] || fail "unpacked: $path is not a file" ;;
    *) fail "unexpected entry of type $type: $path" ;;
  esac
done <listing
[ "$(find "$root" -mindepth 1 | wc -l)" -eq "$(wc -l <listing)" ] ||
  fail "the unpacked tree holds other files than the listing"
[ -x "$root/usr/bin/zelk" ] || fail "the unpacked binary is not executable"
# The control part's checksums name every file and match the unpacked bytes.
dpkg-deb -e "$deb" control || fail "dpkg-deb -e failed"
[ "$(wc -l <control/md5sums)" -eq "$(grep -c '^- ' listing)" ] ||
  fail "md5sums does not name every file: $(cat control/md5sums)"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") || fail "md5sums do not match the files"
gzip -dc "$root/usr/share/man/man1/zelk.1.gz" | cmp -s "$e2e_src/docs/zelk.1" - ||
  fail "manual page differs"
cmp -s "$e2e_src/examples/logic.zlk" "$root/usr/share/doc/zelk/examples/logic.zlk" ||
  fail "logic.zlk differs"
grep -q '^Copyright: ' "$root/usr/share/doc/zelk/copyright" &&
  grep -q '^License: ' "$root/usr/share/doc/zelk/copyright" ||
  fail "the copyright file names no copyright or licence"
# Every relative link of the installed documents leads to a file or folder
# that is installed beside them.
docs="$root/usr/share/doc/zelk"
for doc in "$docs"/*.md; do
  for target in $(grep -o '](\([^)#]*\)' "$doc" | sed 's/^](//' | grep -v '^[a-z]*:' | sort -u); do
    [ -e "$docs/$target" ] || fail "$(basename "$doc") links to $target, which is not installed"
  done
done

# --- the unpacked binary runs the unpacked example --------------------------
mkdir run && cd run || exit 1
cp "$root/usr/share/doc/zelk/examples/logic.zlk" . || e2e_finish
zelk="$root/usr/bin/zelk"
run_piped 'Y\n' logic.zlk
[ "$status" -eq 0 ] || fail "logic.zlk: exit status $status ($(cat "$err"))"
grep -qF "The outputs for 00, 01, 10 and 11 are in XOR.TXT" "$out" ||
  fail "logic.zlk transcript: $(cat "$out")"
rounded=$(tr -d '\r' 2>/dev/null <XOR.TXT | awk 'NF { printf "%d", ($1 >= 0.5) }')
[ "$rounded" = 0110 ] || fail "the packaged binary learned XOR as '$rounded', not 0110"
"$zelk" --version | grep -qxF "zelk $version" || fail "packaged binary: $("$zelk" --version)"
e2e_finish
