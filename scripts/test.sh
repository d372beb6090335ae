#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test suite; then the thread
# tree (scripts/test-threads.sh): the suites that start threads, and a set
# of the launcher's runs, under ThreadSanitizer.
#   JOBS=N test.sh      build and run with N jobs (default: every core)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
echo "test.sh: checking every include against the layer table of ARCHITECTURE.md"
python3 "$top/scripts/check-layers.py"
echo "test.sh: building the sanitizer tree build/asan"
"$top/scripts/build.sh" asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Inputs that come from outside (ini files, zips, saves, command lines): a
# short run of each libFuzzer target, built with clang (GCC has no
# libFuzzer). The targets run side by side, each with its own log; new units
# go into the build tree's corpus, the committed seeds (Tests/Fuzz/Corpus)
# are only read.
targets=$(cd "$top/Tests" && ls Fuzz/*Fuzz.cpp Launcher/*Fuzz.cpp 2>/dev/null | sed 's|.*/||; s/\.cpp$//' || true)
if [ -n "$targets" ]; then
  fuzz="$top/build/fuzz"
  seconds=${X_FUZZ_SECONDS:-20}
  echo "test.sh: building the fuzz targets with clang in build/fuzz"
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$fuzz" --parallel "${JOBS:-$(nproc)}" --target $targets
  echo "test.sh: running the fuzz targets side by side for $seconds s each (X_FUZZ_SECONDS):" $targets
  declare -A pids
  for t in $targets; do
    mkdir -p "$fuzz/corpus/$t"
    seeds=()
    [ -d "$top/Tests/Fuzz/Corpus/$t" ] && seeds=("$top/Tests/Fuzz/Corpus/$t")
    # A target's own options (memory limits) sit beside its source in
    # <target>.options, on one line.
    options=()
    [ -f "$top/Tests/Fuzz/$t.options" ] && read -r -a options <"$top/Tests/Fuzz/$t.options"
    # A failing input is kept in the build tree too, named in the log.
    "$fuzz/Tests/Fuzz/$t" -max_total_time="$seconds" -artifact_prefix="$fuzz/$t-" "${options[@]}" \
      "$fuzz/corpus/$t" "${seeds[@]}" >"$fuzz/$t.log" 2>&1 &
    pids[$t]=$!
  done
  failed=""
  for t in $targets; do
    if wait "${pids[$t]}"; then
      echo "fuzz target $t: $(grep -c '^#' "$fuzz/$t.log") progress lines," \
           "$(grep -o 'cov: [0-9]*' "$fuzz/$t.log" | tail -n 1), no failure"
    else
      echo "fuzz target $t failed; the end of $fuzz/$t.log:" >&2
      tail -n 40 "$fuzz/$t.log" >&2
      failed="$failed $t"
    fi
  done
  if [ -n "$failed" ]; then
    echo "fuzz targets failed:$failed" >&2
    exit 1
  fi
fi

cd "$top/build/asan"
echo "test.sh: running every test suite with ctest in build/asan; the launcher suite" \
     "(xLauncherTests) runs the launcher under xvfb-run and takes the longest, several minutes"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}"

echo "test.sh: the thread tree build/tsan (scripts/test-threads.sh)"
"$top/scripts/test-threads.sh"
