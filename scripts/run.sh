#!/usr/bin/env bash
# The system as a user runs it: the plug-in module inside the host stand-in.
#   scripts/run.sh BUILD_DIR OUT_DIR [SCENE] [WINDOW]
# Headless (WINDOW empty): a scripted session in the main window records the scene's frame
# range, saves the project, adds the companion's handlers to the scene's first object and
# saves the scene, writes the particle group's point object and a screenshot of the window.
# With WINDOW set: the main window opens on the X display for a person to use.
# The scene (examples/run/Fountain.lws unless given) is copied into OUT_DIR and rewritten
# there; OUT_DIR is the content folder, so every file the plug-in writes lands in it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
out=${2:-out}
scene=${3:-$root/examples/run/Fountain.lws}
window=${4:-}

fail() { echo "make run: $*" >&2; exit 1; }

lwhost=$build/host/lwhost
module=$build/shell/zandrel.so
[[ -x $lwhost && -f $module ]] || fail "build first: $lwhost or $module is missing"
[[ -f $scene ]] || fail "no scene file '$scene'"

mkdir -p "$out"
out=$(cd "$out" && pwd)
name=$(basename "$scene")
base=${name%.*}
copy=$out/$name
[[ $(realpath "$scene") == $(realpath -m "$copy") ]] || cp "$scene" "$copy"

# The scene's frames and rate, as Layout reads them.
value() { awk -v key="$1" '$1 == key { print $2; exit }' "$copy" | tr -d '\r'; }
first=$(value FirstFrame)
last=$(value LastFrame)
rate=$(value FramesPerSecond)
[[ -n $first && -n $last && -n $rate ]] || fail "'$scene' names no frame range or rate"
echo "Scene $name: frames $first to $last at $rate frames per second"

if [[ -n $window ]]; then
  [[ -n ${DISPLAY:-} ]] || fail "WINDOW needs an X display, and DISPLAY is not set"
  exec "$lwhost" --window --scene "$copy" --content "$out" --generic Zandrel2 "$module"
fi

# A fresh session: nothing an earlier run wrote is kept.
project=$out/$base.project
screenshot=$out/main-window.png
rm -f "$project" "$screenshot" "$out/PGROUP.zdm" "$out/PGROUP.lwo"

# Playing runs one frame a tick of 1000 / rate milliseconds: advance past the last frame.
advance=$(awk -v f="$first" -v l="$last" -v r="$rate" 'BEGIN { printf "%d", (l - f + 2) * 1000 / r + 1000 }')
script=$out/session.script
sed -e "s|@PROJECT@|$project|g" -e "s|@SCREENSHOT@|$screenshot|g" -e "s|@ADVANCE@|$advance|g" \
  "$root/examples/run/session.script" > "$script"

"$lwhost" --scene "$copy" --content "$out" --script "$script" --generic Zandrel2 "$module"

echo "Wrote:"
for file in "$out/PGROUP.zdm" "$project" "$copy" "$out/PGROUP.lwo" "$screenshot"; do
  [[ -f $file ]] || fail "the session did not write $file"
  printf '  %-60s %10d bytes\n' "$file" "$(stat -c %s "$file")"
done
