#!/usr/bin/env bash
# Peak memory of the game's headless run on the bundled demo data (the
# launcher's build tree's Data folder; KM_EMPTY=1 runs the empty game on an
# empty assets folder instead): runs the release launcher
# under xvfb-run to its first frame and over 120 frames, prints the launcher
# process's peak resident set (the kernel's figure: getrusage through
# /usr/bin/time when present, else the last VmHWM seen) and, from the exact
# sample with the most resident memory, where that memory is, by mapping.
# usage: measure-memory.sh [launcher options]   (e.g. --size 1280x720)
# KM_LAUNCHER names another launcher (default build/release/kestrelmoor,
# built when missing); KM_FRAMES other frame counts (default "1 120");
# KM_RUNS the runs per count (default 3; the median is reported).
# KM_WALK=1 measures the README's walk through the house instead (the title
# page, a new game, a match struck in the dark, the ghost held off, pause and
# quit to the title page: 1320 frames on a fixed step, keys edition).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
launcher=${KM_LAUNCHER:-$top/build/release/kestrelmoor}
if [ ! -x "$launcher" ]; then
  "$top/scripts/install-deps.sh"
  "$top/scripts/build.sh" release KestrelMoor kestrelmoor xDemoDataTree
fi
command -v xvfb-run >/dev/null || { echo "measure-memory.sh: xvfb-run is missing (package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/assets" "$work/data"
assets=("--assets" "$work/assets")
bundled="$(dirname "$launcher")/Data"
if [ -z "${KM_EMPTY:-}" ] && [ -d "$bundled/assets" ]; then
  assets=("--assets" "$bundled/assets" "--obb" "$bundled/obb")
fi
# The headless run's window, as run.sh opens it; later options win.
headless=(--size 640x360)

kib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }

# The resident and anonymous kB of an smaps dump, grouped.
breakdown() {
  awk -v ours="$(dirname "$launcher")/" '
    /^[0-9a-f]+-[0-9a-f]+ / {
      # A copy read while the process maps memory can list a mapping again,
      # grown (the kernel resumes the listing by address): count each start once.
      split($1, range, "-"); skip = (range[1] in seen); seen[range[1]] = 1
      if (skip) next
      name = $6
      if (name == "") group = "anonymous"
      else if (name == "[heap]") group = "[heap] (main malloc arena)"
      else if (name ~ /^\[/) group = "other kernel mappings ([stack], [vvar], ...)"
      else if (name ~ /libLLVM/) group = "libLLVM (llvmpipe code generator)"
      else if (name ~ /\/dri\//) group = "Mesa driver (swrast_dri: llvmpipe, gallium)"
      else if (index(name, ours) == 1) group = "ours: kestrelmoor, libKestrelMoor, libxHost"
      else if (name ~ /\/(libzip|libcrypto|libbz2)\./) group = "libzip and what only it loads (libcrypto, libbz2)"
      else if (name ~ /\/(libc|libstdc\+\+|libm|libgcc_s|ld-linux-x86-64)\./) group = "C and C++ runtime"
      else if (name ~ /\/lib(X|xcb|EGL|GL|glapi|gbm|drm|wayland|bsd|md|xshmfence|expat)/) group = "X11, EGL, GL dispatch and their dependencies"
      else if (name ~ /mesa_shader_cache/) group = "Mesa shader cache index"
      else group = "other libraries (LLVM dependencies: libz3, libicu, libxml2, ...)"
      next
    }
    skip { next }
    $1 == "Rss:" {
      # Anonymous mappings with 256 KiB or more resident: the colour and depth
      # buffers, busy malloc arenas; the rest are mostly thread stacks and
      # idle arenas.
      if (group == "anonymous")
        group = $2 >= 256 ? "anonymous, 256 KiB or more resident (colour, depth buffers, busy arenas)" \
                          : "anonymous, less than 256 KiB resident (thread stacks, idle arenas)"
      rss[group] += $2; total += $2
    }
    $1 == "Anonymous:" { anon[group] += $2; totalAnon += $2 }
    END {
      printf "    %8s %8s  %s\n", "Rss kB", "anon kB", "mapping"
      for (g in rss) if (rss[g]) printf "    %8d %8d  %s\n", rss[g], anon[g], g | "sort -rn"
      close("sort -rn")
      printf "    %8d %8d  total (anon: private written pages, relocated library data included)\n", total, totalAnon
    }' "$1"
}

# One run: sets g_hwm (the kernel's peak, from getrusage when /usr/bin/time
# is there, else the last VmHWM seen) and g_best (the highest exact sample,
# its mappings in $work/smaps.run).
run_once() {
  local frames=$1; shift
  local pidFile="$work/pid" pid rss peak
  g_hwm=0 g_best=0
  rm -f "$pidFile" "$work/smaps.run" "$work/time"
  local timer=()
  [ -x /usr/bin/time ] && timer=(/usr/bin/time -f %M -o "$work/time")
  # The shell writes its pid, then becomes the measured process (or the timer
  # around it).
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'echo $$ >"$0"; exec "$@"' "$pidFile" "${timer[@]}" "$launcher" \
    "${assets[@]}" --data "$work/data" --frames "$frames" "${headless[@]}" "$@" >"$work/log" 2>&1 &
  local runner=$!
  while [ ! -s "$pidFile" ] && kill -0 "$runner" 2>/dev/null; do sleep 0.01; done
  pid=$(cat "$pidFile" 2>/dev/null || true)
  if [ -n "$pid" ] && [ ${#timer[@]} -gt 0 ]; then
    local child=""
    while [ -z "$child" ] && kill -0 "$pid" 2>/dev/null; do
      child=$(awk '{ print $1 }' "/proc/$pid/task/$pid/children" 2>/dev/null || true)
    done
    pid=$child
  fi
  # A copy taken during the shut-down has fewer mappings: keep the largest.
  while [ -n "$pid" ] && [ -r "/proc/$pid/status" ]; do
    peak=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$peak" ] && [ "$peak" -gt "$g_hwm" ] && g_hwm=$peak
    if cp "/proc/$pid/smaps" "$work/smaps.new" 2>/dev/null; then
      rss=$(awk '/^[0-9a-f]+-[0-9a-f]+ / { split($1, r, "-"); skip = (r[1] in seen); seen[r[1]] = 1 }
                 !skip && $1 == "Rss:" { t += $2 } END { print t + 0 }' "$work/smaps.new")
      if [ "$rss" -gt "$g_best" ]; then
        g_best=$rss
        mv "$work/smaps.new" "$work/smaps.run"
      fi
    fi
    sleep 0.005
  done
  if ! wait "$runner"; then
    tail -n 20 "$work/log" >&2
    echo "measure-memory.sh: the launcher failed (--frames $frames)" >&2
    exit 1
  fi
  [ -s "$work/time" ] && g_hwm=$(tail -n 1 "$work/time")
  return 0
}

measure() {
  local frames=$1; shift
  local runs=${KM_RUNS:-3} all=() top=0 i
  rm -f "$work/smaps"
  for ((i = 0; i < runs; ++i)); do
    run_once "$frames" "$@"
    all+=("$g_hwm")
    if [ "$g_best" -gt "$top" ] && [ -s "$work/smaps.run" ]; then
      top=$g_best
      mv "$work/smaps.run" "$work/smaps"
    fi
  done
  local median
  median=$(printf '%s\n' "${all[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  local source="getrusage"
  [ -x /usr/bin/time ] || source="sampled VmHWM"
  echo "--frames $frames ($(grep -o 'frames shown: [0-9]*' "$work/log" || true)), $runs runs"
  echo "  peak resident set ($source), kB: ${all[*]}; median $(kib "$median")"
  if [ -s "$work/smaps" ]; then
    echo "  the highest exact sample, $top kB = $(kib "$top"), by mapping:"
    breakdown "$work/smaps"
  fi
  eval "peak_$frames=$median"
}

if [ -n "${KM_WALK:-}" ]; then
  printf '%s\n' "15000 key Return" "17000 tap 158 95" "18500 tap 320 189" "22000 keydown W" "25700 keyup W" \
    "25700 key Return" "38500 key Esc" "40000 tap 176 252" "41000 tap 240 260" "44000 quit" >"$work/walk.txt"
  headless+=(--script "$work/walk.txt" --fixed-fps 30 --args -kmsku=Steam)
  KM_FRAMES=${KM_FRAMES:-1400}
fi
echo "launcher: $launcher ${assets[*]} ${headless[*]} $*"
for n in ${KM_FRAMES:-1 120}; do
  measure "$n" "$@"
done
for n in ${KM_FRAMES:-1 120}; do
  v="peak_$n"
  echo "peak after $n frame(s): $(kib "${!v}") (median)"
done
