#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for a bounded time and fails when one finds a crash
# or a broken invariant.
#   tests/fuzz/run-fuzzers.sh BUILD_DIR SECONDS
# Each target works on a corpus under BUILD_DIR/fuzz-work/TARGET, started from
# the committed one in tests/fuzz/corpus/TARGET and kept between runs, and
# replays tests/fuzz/regressions/TARGET first; inputs that fail land in
# BUILD_DIR/fuzz-work/TARGET/artifacts, the output in BUILD_DIR/fuzz-work/TARGET/log.
set -u

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
fi
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)

# target:max_len. A few hundred lines already take the ranking through its tree;
# longer inputs only slow the search down.
targets="add_vote_fuzzer:4096 sort_tally_fuzzer:4096 decode_text_fuzzer:4096"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
passed_count=0
failed_count=0
summary=""
for entry in $targets; do
  name=${entry%%:*}
  max_len=${entry##*:}
  binary=$build/tests/fuzz/$name
  work=$build/fuzz-work/$name
  if [ ! -x "$binary" ]; then
    echo "missing $binary: build with -DBALLOTINE_FUZZ=ON first" >&2
    exit 2
  fi
  mkdir -p "$work/corpus" "$work/artifacts"
  rm -f "$work"/artifacts/*
  if [ -d "$here/corpus/$name" ]; then
    cp -n "$here/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  fi
  extra=()
  if [ -f "$here/$name.dict" ]; then
    extra+=(-dict="$here/$name.dict")
  fi
  # Earlier findings are replayed first; new inputs go to the scratch corpus only.
  regressions=()
  if [ -d "$here/regressions/$name" ]; then
    regressions=("$here/regressions/$name")
  fi

  echo "== $name: $seconds s, inputs up to $max_len bytes"
  "$binary" "$work/corpus" "${regressions[@]}" "${extra[@]}" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    >"$work/log" 2>&1
  status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  found=$(ls "$work/artifacts" | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    grep -A40 -E 'INVARIANT FAILED|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' \
      "$work/log" | head -80
    echo "$name: FAILED (exit $status), inputs kept in $work/artifacts:"
    ls -1 "$work/artifacts"
    summary+="$name: ${runs:-?} executions, FAILED"$'\n'
    failed_count=$((failed_count + 1))
  else
    passed_count=$((passed_count + 1))
    summary+="$name: ${runs:-?} executions, nothing found"$'\n'
  fi
done

echo "== fuzzing summary"
printf '%s' "$summary"
echo "fuzz: $passed_count passed, $failed_count failed"
exit $failed
