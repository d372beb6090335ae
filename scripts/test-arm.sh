#!/usr/bin/env bash
# Cross-builds the engine, the game, the tools, the launcher and the test
# programs with clang for the device's processors and runs every suite under
# qemu-user:
#   test-arm.sh arm64|armhf
#   test-arm.sh --ci arm64|armhf
#                            CI's set (.ci/run): the build, every suite but
#                            the launcher's, the data exchange, and of the
#                            launcher suite the demo room's runs (the names
#                            in launcherCi below), each shard held to
#                            X_LAUNCHER_LIMIT (default here: 25 min)
#   JOBS=N test-arm.sh ...   build with N jobs (default: 6)
#   X_CROSS_CACHE=DIR ...    where the sysroot and the tree stay
#                            (default: ${XDG_CACHE_HOME:-~/.cache}/kestrelmoor)
#   X_CROSS_AFTER=FILE ...   build at once, but run the suites only once the
#                            holder of the lock FILE lets go (CI's native run)
# The sysroot is Debian's packages of that architecture, downloaded and
# unpacked into <cache>/sysroot-<arch> (never installed: a foreign
# architecture in dpkg would upgrade the host's own libc, zlib and Mesa with
# it). It and the build tree <cache>/cross-<arch> live outside the checkout,
# so a fresh clone (CI's) reuses them and only rebuilds what changed; ccache
# keeps the objects as for the native trees.
set -euo pipefail
# One block, read whole before it runs: a checkout during a run leaves it be.
{
ci=0
if [ "${1:-}" = --ci ]; then
  ci=1
  shift
fi
arch=${1:-}
case "$arch" in
  arm64) triple=aarch64-linux-gnu; qemu=qemu-aarch64 ;;
  armhf) triple=arm-linux-gnueabihf; qemu=qemu-arm ;;
  *) echo "usage: test-arm.sh [--ci] arm64|armhf" >&2; exit 2 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
cache=${X_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrelmoor}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
sysroot="$cache/sysroot-$arch"
tree="$cache/cross-$arch"
jobs=${JOBS:-6}
# Each phase's start: the wall clock and the processor seconds (user +
# system) spent so far by this script's finished children, to size CI's
# budget. Read from /proc: a builtin's answer in $(...) would be the subshell's.
ticks=$(getconf CLK_TCK)
phase() {
  local cpu
  cpu=$(awk -v t="$ticks" '{ printf "%.0f", ($16 + $17) / t }' "/proc/$$/stat")
  echo "test-arm.sh: [$(date -u +%H:%M:%S)] $arch: $1 (processor seconds so far: $cpu)"
}
# One run per architecture at a time: two checkouts share the cache.
exec 9>"$cache/.lock-$arch"
flock 9
phase "host tools"

# The host's tools: the native list (the JDK's jni.h, the GL and X servers the
# suites use) plus the cross compiler, linker and emulator; one apt-get at a
# time when the two architectures run side by side.
exec 7>"$cache/.lock-host-tools"
flock 7
"$top/scripts/install-deps.sh"
hostTools=(clang lld qemu-user xvfb xauth)
missing=()
for p in "${hostTools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}; run this script as root (or: sudo apt-get install ${missing[*]})." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
exec 7>&-

# The -dev packages the suites link (scripts/install-deps.sh's native list),
# the C and C++ libraries clang links against, and the GL driver they load.
sysrootPackages=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  libgtest-dev libgmock-dev libutfcpp-dev libzip-dev libbullet-dev librecast-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libx11-dev zlib1g-dev libpng-dev
  libsndfile1-dev libpulse-dev
)
phase "sysroot"
stamp="$sysroot/.complete-$(printf '%s\n' "${sysrootPackages[@]}" | md5sum | cut -c1-12)"
if [ ! -e "$stamp" ]; then
  echo "test-arm.sh: making the $arch sysroot in $sysroot from Debian's packages"
  rm -rf "$sysroot"
  apt="$cache/apt-$arch"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs" "$sysroot"
  : >"$apt/status"
  # An apt of its own for that architecture: its own lists and an empty
  # status, so the closure is complete and the host's dpkg is never touched.
  aptOptions=(-o "APT::Architecture=$arch" -o "APT::Architectures=$arch"
              -o "Dir::State=$apt" -o "Dir::State::Lists=$apt/lists" -o "Dir::State::status=$apt/status"
              -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1")
  apt-get "${aptOptions[@]}" update -qq
  closure=$(apt-cache "${aptOptions[@]}" depends --recurse --no-recommends --no-suggests --no-conflicts \
              --no-breaks --no-replaces --no-enhances "${sysrootPackages[@]}" | grep -v '^ ' | grep -v '^<' | sort -u)
  (cd "$apt/debs" && apt-get "${aptOptions[@]}" download $closure >/dev/null)
  for deb in "$apt/debs"/*.deb; do dpkg-deb -x "$deb" "$sysroot"; done
  # Merged /usr, as on the host: under the emulator the 32-bit loader finds
  # no library under a separate /lib.
  for d in bin sbin lib; do
    if [ -d "$sysroot/$d" ] && [ ! -L "$sysroot/$d" ]; then
      mkdir -p "$sysroot/usr/$d"
      cp -a "$sysroot/$d/." "$sysroot/usr/$d/"
      rm -rf "${sysroot:?}/$d"
      ln -s "usr/$d" "$sysroot/$d"
    fi
  done
  # Absolute links would point into the host's own tree.
  find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done
  rm -rf "$apt"
  touch "$stamp"
fi

phase "cross build"
echo "test-arm.sh: cross-building the $arch tree $tree with clang ($jobs jobs)"
# The tree sees the checkout through a link of a fixed name: every clone
# (CI's is a fresh one in a new folder) gives the compiler the same paths, so
# ccache finds the objects of the last run and the tree is built again only
# where the sources differ. The lock above keeps the link for this run.
source="$cache/source-$arch"
ln -sfn "$top" "$source"
# A tree made from another source path is made again.
if [ -e "$tree/CMakeCache.txt" ] &&
   ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source" "$tree/CMakeCache.txt"; then
  rm -rf "$tree"
fi
# The JDK's jni.h is the same on every architecture: the host's is used.
jdk=/usr/lib/jvm/default-java/include
cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source/cmake/xClangCross.cmake" \
  -DX_CROSS_ARCH="$arch" -DX_CROSS_SYSROOT="$sysroot" \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g0" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g0" \
  -DX_SANITIZE=OFF -DX_ASSERTIONS=ON -DX_BUILD_BENCH=OFF \
  -DX_JNI_INCLUDE_DIR="$jdk" -DX_JNI_MD_INCLUDE_DIR="$jdk/linux" >/dev/null
cmake --build "$tree" --parallel "$jobs"
if [ -n "${X_CROSS_AFTER:-}" ]; then
  echo "test-arm.sh: $arch built; its suites wait for the native run ($X_CROSS_AFTER)"
  flock -s "$X_CROSS_AFTER" true
fi

# Tests that cannot run under user-mode emulation, each with the reason.
skips=(
  # Starts a second process through std::system("/proc/self/exe"): under the
  # emulator that names qemu itself, not the test program.
  xGlCacheDrawTest.SecondProcessLoadsTheProgramWithoutCompiling
  # Holds the room to the wall clock: its pause is a second of the machine's
  # time (home, then return), heard in the capture as the game catches its
  # sound up; emulated, the room draws about ten frames a second and its
  # timed mix falls behind.
  xLauncherRoomTest.TheRoomsMixQuietensTheWindForFiveSecondsAndAPauseSilencesEverySound
  # An outside X client (the X11 sender) sends a key, then focus, minimise
  # and resize changes, on the wall clock: the emulated game, reading its
  # queue a few times a second, misses the key's stroke on a loaded machine.
  xLauncherInputRunTest.TheDesktopsFocusMinimiseAndResizeReachTheActivity
  # Too slow under emulation: two whole walks from the title page through the
  # house's dark half and back, each over 15 min on arm64 at a load of 90
  # (11 processor minutes each): one shard would pass its time limit; the
  # native suite runs it.
  xLauncherWalkTest.TheReadmesWalkPlaysFromTheTitlePageThroughTheDarkAndBackAndRepeats
)
if [ "$arch" = armhf ]; then
  # llvmpipe's generated ARMv7 code draws a few pixels differently under qemu;
  # the 32-bit tree draws with softpipe, Mesa's plain C rasteriser.
  export GALLIUM_DRIVER=softpipe
  skips+=(
    # softpipe offers no program binary format: the cache writes no file (to
    # cut, to find again in a second run, or to fail under a size limit).
    xGlCacheDrawTest.ShortFileIsReplaced
    xLauncherRoomTest.WithTheLocalBinaryCacheASecondRunCompilesNoShader
    xLauncherRoomTest.AFileSizeLimitFailsTheCacheWritesAndTheGameGoesOn
    # Too slow under emulation: the boot's pictures, the title page and the
    # menus are hundreds of frames a run drawn by softpipe.
    'xLauncherMainMenuTest.*'
    # Too slow under emulation: 10 min and more a run (the boot's pictures
    # after 345 to 555 frames, four runs, drawn by softpipe).
    xLauncherRoomTest.TheBootShowsTheLogoTheNoticeTheWarningAndTheAdvice
    # Too slow under emulation: over 8 min a run (135 frames of the room with
    # its sound, drawn by softpipe; its first second's 60 frames took 5.4 min
    # on a machine loaded 85); the arm64 tree runs it.
    xLauncherRoomTest.TheWallEffectsSoundStartsAgainWithEachLoopOfItsLine
    # Too slow under emulation: 6 min a run, five runs (twenty life cycles
    # of the room each, drawn by softpipe).
    xLauncherRoomTest.TwentyCyclesOfEachLifeCycleEndCleanlyOnTheRoom
    # Too slow under emulation: every run of the whole house, drawn by
    # softpipe, takes minutes (11 to 18 min for the dark half's runs at a
    # load of 40 to 50; the first door's open run alone over 22 min at a
    # load of 80, its shut run after it). The arm64 tree runs them all: the
    # house's walks, taps and doors, the dark half, the apparition, the
    # camera's pictures and the damaged house's route.
    xLauncherRoomTest.TheHouseHeroWalksTowardTheBackWallAndTurnsToTheLeftWall
    'xLauncherHouseTest.*'
    'xLauncherDarkRunTest.*'
    'xLauncherApparitionTest.*'
    'xLauncherCameraTest.*'
    'xLauncherWalkTest.*'
    # Too slow under emulation: over 15 min a run on a quiet machine, nearly
    # all of it processor time (the boot's pictures, then 11 s of the house
    # with its save; the save warning's 16 s), drawn by softpipe; the arm64
    # tree runs them.
    xLauncherMenusTest.TheSaveIconShowsDuringASaveAndTheNextRunContinuesFromIt
    xLauncherTextsTest.TheSaveWarningWrapsItsSentenceInItsBoxAndItsOkShowsItsText
    # Too slow under emulation: 42 s of the game at a fixed 30 frames a
    # second (the boot's pictures, the title page, the house, its pause
    # menu and the title page again), drawn by softpipe: past 30 processor
    # minutes at a load of 25; the arm64 tree runs it.
    xLauncherMenusTest.QuittingFromThePauseMenuShowsTheTitlePageAgain
  )
fi
filter="-$(IFS=:; echo "${skips[*]}")"
export GTEST_FILTER="$filter"
# CI's launcher set (--ci): the demo room's runs, the bundled data through
# the game library to the drawn frame, its sound, its widgets and its
# damaged data. The whole suite under the emulator is hours of processor
# time (about 9,250 s on arm64), past CI's budget; the native suite runs it
# all, and the full mode here too.
launcherFilter=$filter
if [ $ci -eq 1 ]; then
  if [ "$arch" = arm64 ]; then
    launcherCi=('xLauncherRoomTest.*')
  else
    # softpipe draws the room at a few frames a second under qemu (its runs
    # took 1 to 8 min each at a load of 25): four of its shorter runs, 1 to
    # 3 min each.
    launcherCi=(
      xLauncherRoomTest.TheBundledRoomIsShownLitThroughTheNewGameRoute
      xLauncherRoomTest.TheRoomsRunCapturesItsSoundFromTheFirstSecond
      xLauncherRoomTest.DamagedDataRunsNameWhatIsWrong
      xLauncherRoomTest.ALayoutLevelShowsItsPartsWhereItsFractionsPutThem
    )
  fi
  launcherFilter="$(IFS=:; echo "${launcherCi[*]}")$filter"
fi
export QEMU_LD_PREFIX="$sysroot"

cd "$tree"
phase "suites"
echo "test-arm.sh: running every $arch suite under $qemu with ctest (skipped: ${skips[*]})"
status=0
# The launcher suite's whole runs take most of the time under the emulator,
# one after the other: its tests go in shards side by side (X_LAUNCHER_SHARDS,
# default: the build jobs, at most 6), each shard on a virtual X server of its
# own (numbered by the server itself: two xvfb-run -a at once may pick the same).
# A shard still running after X_LAUNCHER_LIMIT seconds (default: an hour) is
# stopped and fails: on a machine loaded 90, three arm64 shards passed 40 min.
shards=${X_LAUNCHER_SHARDS:-$((jobs < 6 ? jobs : 6))}
shardLimit=${X_LAUNCHER_LIMIT:-$([ $ci -eq 1 ] && echo 1500 || echo 3600)}
shardPids=()
xvfbPids=()
# Each shard's timeout leads a process group of its own (the emulated suite
# and the launchers it starts): when this script ends early (CI's own time
# limit stops it), the groups are stopped with it rather than left running.
stopShards() {
  local p
  for p in "${shardPids[@]}"; do kill -- "-$p" 2>/dev/null || true; done
  kill "${xvfbPids[@]}" 2>/dev/null || true
}
trap stopShards EXIT
rm -f "$tree"/launcher-*.json
for ((i = 0; i < shards; i++)); do
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tree/xvfb-$i.display" >/dev/null 2>&1 &
  xvfbPids[$i]=$!
done
for ((i = 0; i < shards; i++)); do
  for _ in $(seq 100); do [ -s "$tree/xvfb-$i.display" ] && break; sleep 0.1; done
  display=$(head -n 1 "$tree/xvfb-$i.display")
  DISPLAY=":$display" GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    timeout "$shardLimit" "$tree/emu/xLauncherTests" --gtest_brief=1 --gtest_filter="$launcherFilter" \
      --gtest_output="json:$tree/launcher-$i.json" >"$tree/launcher-$i.log" 2>&1 &
  shardPids[$i]=$!
done
ctest --output-on-failure --parallel "$jobs" -E '^xLauncherTests$' || status=$?
phase "ctest done, waiting for the launcher shards"
launcherFailed=0
for ((i = 0; i < shards; i++)); do
  shardStatus=0
  wait "${shardPids[$i]}" || shardStatus=$?
  kill "${xvfbPids[$i]}" 2>/dev/null || true
  if [ $shardStatus -ne 0 ]; then
    echo "xLauncherTests shard $((i + 1)) of $shards failed (exit $shardStatus$([ $shardStatus -eq 124 ] &&
          echo ", stopped after $shardLimit s")):"
    cat "$tree/launcher-$i.log"
    launcherFailed=1
  fi
done
# Every shard has ended: nothing is left for the trap to stop.
shardPids=()
xvfbPids=()
phase "launcher shards done"
# The tests run and the longest ones, from the shards' reports, to size the
# time limits and CI's set.
python3 - "$tree"/launcher-*.json <<'TIMES' || true
import json, sys
runs = []
for path in sys.argv[1:]:
    try:
        report = json.load(open(path))
    except (OSError, ValueError):
        continue
    for suite in report.get("testsuites", []):
        for test in suite.get("testsuite", []):
            if test.get("result") == "COMPLETED":
                runs.append((float(test.get("time", "0s").rstrip("s")), suite["name"] + "." + test["name"]))
runs.sort(reverse=True)
print("xLauncherTests: %d tests run, %.0f s in all; the longest: %s" %
      (len(runs), sum(t for t, _ in runs), ", ".join("%s %.0f s" % (n, t) for t, n in runs[:5])))
TIMES
if [ $launcherFailed -eq 0 ]; then
  echo "xLauncherTests: every shard of $shards passed"
else
  status=1
fi

# Files written on one processor load on the other: each build's generator
# writes the bundled data (levels, the new-game save, meshes, textures,
# fonts, sounds) and the other build's data tests read that tree, check its
# objects and that their own run writes the same bytes. The x86-64 side is
# the native sanitizer tree (scripts/test.sh's), built here if need be.
phase "data exchange"
native="$top/build/asan"
echo "test-arm.sh: exchanging the bundled data between x86-64 ($native) and $arch"
# The two architectures' runs may go side by side: one build of that tree at a time.
mkdir -p "$top/build"
(flock 8; JOBS=$jobs "$top/scripts/build.sh" asan xdemodata xToolsTests | tail -n 1) 8>"$top/build/.lock-asan"
exchange="$tree/exchange"
rm -rf "$exchange"
mkdir -p "$exchange"
for side in x86-64 "$arch"; do
  generator="$native/xdemodata"
  [ "$side" = x86-64 ] || generator="$tree/emu/xdemodata"
  "$generator" "$exchange/$side" >"$exchange/$side.log" 2>&1 ||
    { echo "test-arm.sh: the $side generator failed:" >&2; cat "$exchange/$side.log" >&2; exit 1; }
done
dataTests='xDemoDataTest.*:xDemoRoomSceneTest.*'
# The trees match byte for byte, but on arm64 the levels holding nav-mesh
# tiles: Debian's arm64 librecast is built with fused multiply-adds, so a
# few tile vertices differ from x86-64's in the last bit (the objects read
# back the same: the read tests below pass). The byte check is made here,
# file by file, with those files named.
mayDiffer=()
if [ "$arch" = arm64 ]; then
  mayDiffer=(obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources/Levels/Demo/House.level.xt
             obb/main.1.com.KestrelMoor.KestrelMoor.obb/KMoorResources/_Cooking/Levels/Demo/House.level.xt.GameStream.gen)
  dataTests="$dataTests:-xDemoDataTest.TwoRunsWriteTheSameTreeWithEveryListedFile"
fi
differing=$(cd "$exchange" && diff -rq x86-64 "$arch" | sed -E "s#^Files x86-64/(.*) and $arch/.* differ\$#\1#" || true)
for f in "${mayDiffer[@]}"; do
  differing=$(printf '%s\n' "$differing" | grep -vxF "$f" || true)
done
if [ -n "$differing" ]; then
  echo "test-arm.sh: the x86-64 and $arch generators wrote different trees:" >&2
  printf '%s\n' "$differing" >&2
  status=1
fi
X_DEMODATA_FROM="$exchange/x86-64" "$tree/emu/xToolsTests" --gtest_brief=1 --gtest_filter="$dataTests" ||
  { echo "test-arm.sh: the $arch build does not read the x86-64 build's data" >&2; status=1; }
env -u GALLIUM_DRIVER X_DEMODATA_FROM="$exchange/$arch" ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} \
  "$native/Tests/xToolsTests" --gtest_brief=1 --gtest_filter="$dataTests" ||
  { echo "test-arm.sh: the x86-64 build does not read the $arch build's data" >&2; status=1; }
phase "end"
[ $status -eq 0 ] && echo "test-arm.sh: every $arch suite passed, and each build read the other's data"
exit $status
}
