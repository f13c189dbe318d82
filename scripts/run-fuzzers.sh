#!/usr/bin/env bash
# Runs every fuzz target in BIN_DIR for SECONDS from its seed corpus CORPUS_DIR/<target>.
# New inputs go to a scratch folder, so the committed corpus is left as it is.
set -euo pipefail
bin_dir=$1 corpus_root=$2 seconds=$3

shopt -s nullglob
targets=("$bin_dir"/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "No fuzz targets built."
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  name=$(basename "$target")
  seeds="$corpus_root/${name#fuzz_}"
  mkdir -p "$scratch/$name"
  echo "== $name for ${seconds}s"
  args=("$scratch/$name")
  [[ -d "$seeds" ]] && args+=("$seeds")
  status=0
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$scratch/" "${args[@]}" >"$scratch/$name.log" 2>&1 || status=$?
  tail -n 3 "$scratch/$name.log"
  if [[ $status -ne 0 ]]; then
    tail -n 60 "$scratch/$name.log"
    echo "$name failed; artifacts:"; ls -l "$scratch"
    mkdir -p fuzz-artifacts && cp "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* fuzz-artifacts/ 2>/dev/null || true
    exit "$status"
  fi
done
