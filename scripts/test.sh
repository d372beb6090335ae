#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
echo "Checking every include against the layer table of ARCHITECTURE.md"
python3 "$top/scripts/check-layers.py"
"$top/scripts/build.sh" asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Inputs that come from outside (ini files, zips): a short run of each
# libFuzzer target, built with clang (GCC has no libFuzzer).
targets=$(cd "$top/Tests/Fuzz" 2>/dev/null && ls *Fuzz.cpp 2>/dev/null | sed 's/\.cpp$//' || true)
if [ -n "$targets" ]; then
  fuzz="$top/build/fuzz"
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DX_BUILD_BENCH=OFF >/dev/null
  cmake --build "$fuzz" --parallel "$(nproc)" --target $targets
  for t in $targets; do
    mkdir -p "$fuzz/corpus/$t"
    if ! "$fuzz/Tests/Fuzz/$t" -max_total_time="${X_FUZZ_SECONDS:-20}" "$fuzz/corpus/$t" \
         >"$fuzz/$t.log" 2>&1; then
      tail -n 40 "$fuzz/$t.log"
      echo "fuzz target $t failed" >&2
      exit 1
    fi
    echo "fuzz target $t: $(grep -c '^#' "$fuzz/$t.log") progress lines, no failure"
  done
fi

cd "$top/build/asan"
ctest --output-on-failure --parallel "$(nproc)"
