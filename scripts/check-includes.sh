#!/usr/bin/env bash
# Fails when a file includes a header of a folder that lies above its own, and names each
# such include. Usage: check-includes.sh [ROOT] (default: the project root).
#
# Every library's include folder is the project root, so the compiler cannot tell an
# upward include from a legitimate one; this table is where the folder order is kept.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# Each folder, bottom to top, with the folders whose headers its files may include besides
# its own; "*" may include any. A file belongs to the longest folder of the table that
# holds it, and so does an included header.
layers='
platform:
foundation:      platform
formats:         platform foundation
scene:           platform foundation
engine:          platform foundation formats scene
ui:              platform foundation formats scene engine
view3d:          platform foundation formats scene engine ui
document:        platform foundation formats scene engine ui view3d
scene/pages:     platform foundation formats scene engine ui view3d document
project:         platform foundation formats scene engine ui view3d document scene/pages
shell:           platform foundation formats scene engine ui view3d document scene/pages project
host/scene:      platform foundation
host/panels:     platform foundation
host/companion:  platform foundation formats
host:            *
examples:        *
tests:           *
bench:           *
fuzz:            *
'

declare -A allowed=()
folders=()
while read -r folder rest; do
  [[ -z $folder ]] && continue
  folder=${folder%:}
  allowed[$folder]=" $folder $rest "
  folders+=("$folder")
done <<< "$layers"

# Sets `found` to the longest folder of the table that holds the path; empty when none does.
owner() {
  found=
  local folder
  for folder in "${folders[@]}"; do
    if [[ $1 == "$folder"/* && ${#folder} -gt ${#found} ]]; then found=$folder; fi
  done
}

cd "$root"
tops=()
for folder in "${folders[@]}"; do
  top=${folder%%/*}
  if [[ -d $top && " ${tops[*]-} " != *" $top "* ]]; then tops+=("$top"); fi
done

status=0
while IFS=: read -r file line text; do
  owner "$file"
  from=$found
  if [[ -z $from || ${allowed[$from]} == *" * "* ]]; then continue; fi
  target=${text#*\"}
  target=${target%%\"*}
  # A header beside the file, or one that is none of ours.
  [[ $target == */* ]] || continue
  owner "$target"
  if [[ -z $found || ${allowed[$from]} == *" $found "* ]]; then continue; fi
  echo "$file:$line: $from may not include $target, from $found above it"
  status=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' "${tops[@]}" | sort)
exit $status
