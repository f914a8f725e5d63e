#!/usr/bin/env bash
# install_tree.sh BUILD_DIR VERSION: installs the build into a temporary prefix and checks what
# the package will hold.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d /tmp/velmora-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stripped, as the package installs the programs.
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

for file in bin/velmora-station bin/velmora-encoder bin/velmora-encoder-sim bin/velmora-demo-home \
    share/applications/velmora-station.desktop \
    share/icons/hicolor/scalable/apps/velmora-station.svg \
    share/man/man1/velmora-station.1.gz share/man/man1/velmora-encoder.1.gz \
    share/doc/velmora-kapi-kilit/README.Debian share/doc/velmora-kapi-kilit/copyright \
    share/doc/velmora-kapi-kilit/changelog.gz; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done
# Every program has its man page and carries no symbol table.
for program in "$prefix"/bin/*; do
    name=$(basename "$program")
    [ -s "$prefix/share/man/man1/$name.1.gz" ] || fail "$name has no man page"
    sections=$(readelf -S "$program")
    [[ $sections != *.symtab* ]] || fail "$name is not stripped"
done
# The changelog's newest entry is this version.
changelog=$(gzip -dc "$prefix/share/doc/velmora-kapi-kilit/changelog.gz")
head=${changelog%%$'\n'*}
case "$head" in "velmora-kapi-kilit ($version) "*) ;; *) fail "changelog starts '$head', not version $version" ;; esac
for page in "$prefix"/share/man/man1/*.gz; do
    gzip -t "$page" || fail "$page is not a whole gzip file"
done

# The menu entry starts an installed program and shows an installed icon.
desktop=$prefix/share/applications/velmora-station.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "menu entry starts '$exec_line', which is not installed"
[ -e "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "menu entry icon '$icon' is not installed"

# --help and --version answer on a console: no display, no station home, exit code 0.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME=$prefix/home VELMORA_HOME=$prefix/station-home
for program in velmora-station velmora-encoder; do
    out=$("$prefix/bin/$program" --help) || fail "$program --help exited $?"
    case "$out" in "Kullanım: $program"*) ;; *) fail "$program --help printed '$out'" ;; esac
    out=$("$prefix/bin/$program" --version) || fail "$program --version exited $?"
    [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
done
out=$("$prefix/bin/velmora-encoder-sim" --version) || fail "velmora-encoder-sim --version exited $?"
[ "$out" = "velmora-encoder-sim $version" ] || fail "velmora-encoder-sim --version printed '$out'"
[ ! -e "$prefix/station-home" ] || fail "--help touched the station home"
echo "install tree: all checks passed"
