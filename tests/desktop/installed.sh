#!/usr/bin/env bash
# Installs the game into a new prefix, moves the prefix elsewhere and starts the installed program from there:
# once for its help, once for a short game under the offscreen video driver that ends on SIGTERM.
#   installed.sh CMAKE BUILD-FOLDER
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
prefix=$work/prefix
for file in bin/quillory share/games/quillory/media.pack share/games/quillory/shaders/default.vert \
    share/applications/quillory.desktop share/icons/hicolor/scalable/apps/quillory.svg; do
    [[ -f $prefix/$file ]] || { echo "not installed: $file"; exit 1; }
done
library=$(ldd "$prefix/bin/quillory" | awk '$1 == "libquillory.so" { print $3 }')
[[ $library == "$prefix"/* ]] || { echo "the installed program loads its library from '$library'"; exit 1; }

export HOME=$work/home SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0
unset XDG_DATA_HOME
"$prefix/bin/quillory" --help >"$work/help"
grep -q -- --data-dir "$work/help" || { cat "$work/help"; exit 1; }

# No --assets: the program must find the installed pack. It holds the lock on its data folder once running.
saves=$HOME/.local/share/quillory
"$prefix/bin/quillory" --size 90x160 2>"$work/errors" &
game=$!
for _ in $(seq 500); do
    if [[ -f $saves/quillory.lock ]] && ! flock -n "$saves/quillory.lock" true; then break; fi
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
done
kill -TERM "$game" 2>/dev/null || true
status=0
wait "$game" || status=$?
if [[ $status -ne 0 || ! -f $saves/user.save ]]; then
    echo "the installed game ended with $status; its saves' folder holds:"
    find "$saves" -maxdepth 1 -type f 2>/dev/null || true
    cat "$work/errors"
    exit 1
fi
