#!/usr/bin/env bash
# Runs every fuzz target in BIN_DIR for SECONDS from its seed corpus CORPUS_DIR/<target>,
# FUZZ_JOBS targets at a time (4 by default; each may take up to 2 GB). New inputs go to a
# scratch folder, so the committed corpus is left as it is. Fails when a target crashes,
# leaks or hangs, and when a target and its seed corpus do not come in pairs.
set -euo pipefail
bin_dir=$1 corpus_root=$2 seconds=$3
jobs=${FUZZ_JOBS:-4}

shopt -s nullglob
targets=("$bin_dir"/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "No fuzz targets built."
  exit 0
fi

# Every target runs from seeds, and every seed folder belongs to a built target.
unpaired=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  [[ -d "$corpus_root/${name#fuzz_}" ]] || { echo "$name has no seed corpus in $corpus_root"; unpaired=1; }
done
for seeds in "$corpus_root"/*/; do
  name=fuzz_$(basename "$seeds")
  [[ -x "$bin_dir/$name" ]] || { echo "$seeds has no fuzz target $name"; unpaired=1; }
done
[[ $unpaired -eq 0 ]] || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One target: its log and its exit status land in the scratch folder.
run_target() {
  local target=$1 name
  name=$(basename "$target")
  mkdir -p "$scratch/$name" "$scratch/$name.artifacts"
  local status=0
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$scratch/$name.artifacts/" "$scratch/$name" "$corpus_root/${name#fuzz_}" \
            >"$scratch/$name.log" 2>&1 || status=$?
  echo "$status" >"$scratch/$name.status"
}

echo "== ${#targets[@]} fuzz targets for ${seconds}s each, $jobs at a time"
for target in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  status=$(cat "$scratch/$name.status")
  echo "== $name: $(grep -E '^Done [0-9]+ runs' "$scratch/$name.log" || echo "exit $status")"
  if [[ $status -ne 0 ]]; then
    tail -n 60 "$scratch/$name.log"
    mkdir -p fuzz-artifacts/"$name"
    cp "$scratch/$name.artifacts"/* fuzz-artifacts/"$name"/ 2>/dev/null || true
    echo "$name failed; artifacts in fuzz-artifacts/$name:"; ls -l fuzz-artifacts/"$name"
    failed=1
  fi
done
exit "$failed"
