#!/usr/bin/env bash
# Runs every benchmark program in BIN_DIR.
set -euo pipefail
bin_dir=$1
shopt -s nullglob
for program in "$bin_dir"/bench_*; do
  echo "== $(basename "$program")"
  "$program" --benchmark_counters_tabular=true
done
