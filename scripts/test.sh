#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
echo "test.sh: checking every include against the layer table of ARCHITECTURE.md"
python3 "$top/scripts/check-layers.py"
echo "test.sh: building the sanitizer tree build/asan"
"$top/scripts/build.sh" asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Inputs that come from outside (ini files, zips): a short run of each
# libFuzzer target, built with clang (GCC has no libFuzzer).
targets=$(cd "$top/Tests/Fuzz" 2>/dev/null && ls *Fuzz.cpp 2>/dev/null | sed 's/\.cpp$//' || true)
if [ -n "$targets" ]; then
  fuzz="$top/build/fuzz"
  seconds=${X_FUZZ_SECONDS:-20}
  echo "test.sh: building the fuzz targets with clang in build/fuzz"
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$fuzz" --parallel "$(nproc)" --target $targets
  for t in $targets; do
    echo "test.sh: fuzz target $t: fuzzing for $seconds s (X_FUZZ_SECONDS)"
    mkdir -p "$fuzz/corpus/$t"
    if ! "$fuzz/Tests/Fuzz/$t" -max_total_time="$seconds" "$fuzz/corpus/$t" \
         >"$fuzz/$t.log" 2>&1; then
      tail -n 40 "$fuzz/$t.log"
      echo "fuzz target $t failed" >&2
      exit 1
    fi
    echo "fuzz target $t: $(grep -c '^#' "$fuzz/$t.log") progress lines, no failure"
  done
fi

cd "$top/build/asan"
echo "test.sh: running every test suite with ctest in build/asan; the launcher suite" \
     "(xLauncherTests) runs the launcher under xvfb-run and takes the longest, about half a minute"
ctest --output-on-failure --parallel "$(nproc)"
