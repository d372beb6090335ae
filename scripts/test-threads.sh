#!/usr/bin/env bash
# The thread tree, build/tsan: builds under ThreadSanitizer the programs whose
# tests start threads, runs those tests and fails on any report. First the
# check that the tree catches a race at all (xRacingCounter must be reported).
#   JOBS=N test-threads.sh     build and run with N jobs (default: every core)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tree="$top/build/tsan"

# Each suite that starts threads, with the gtest filter of its tests that do:
# the kernel (all of it: its threads, locks, events, pools, schedulers and
# JNI thread environment, 25 s); the activity's main thread beside the game
# thread, with the looper, sensors, expansion files and Play Games stand-ins;
# the sound stand-in alone and under the audio module (its output and
# mixing); the engine's start and step; the GL program-binary cache; the
# light-map bake's workers; the saves manager and the main menu's loads; the
# light-map tool.
suites=(
  "xKernelTests *"
  "xAndroidTests *"
  "xHostTests *"
  "xAudioTests *"
  "xEngineTests *"
  "xGlTests *ProgramBinaryCache*"
  "xRenderTests xLm*:xSceneGraphTest.*:xRenderResourceUnit*"
  "xGameTests xLightmapGOTest.*"
  "xKmGameTests xCKmMainMenuTest.*:xCKmSavesManagerTest.*"
  "xToolsTests xLightmapToolTest.*"
)
# The launcher's life cycles on the bundled data (home, rotation, focus and
# window loss, each twenty times) and a short walk in the house.
launcher="xLauncherRoomTest.TwentyCyclesOfEachLifeCycleEndCleanlyOnTheRoom"
launcher+=":xLauncherRoomTest.AfterAHandledRotationTheFrameFillsTheNewWindow"
launcher+=":xLauncherRoomTest.AWindowTakenAwayAndGivenBackEndsOnTheSameRoom"
launcher+=":xLauncherHouseTest.ATapOnTheFloorWalksTheHeroThere"
suites+=("xLauncherTests $launcher")

# The launcher's runs need the game library, the launcher and the bundled data
# of the same tree, which its test program does not depend on.
targets=(xRacingCounter KestrelMoor kestrelmoor xDemoDataTree)
for entry in "${suites[@]}"; do
  targets+=("${entry%% *}")
done
echo "test-threads.sh: building the thread tree build/tsan:" "${targets[@]}"
"$top/scripts/build.sh" tsan "${targets[@]}"

echo "test-threads.sh: the tree must report the race of xRacingCounter"
(cd "$tree" && ctest --output-on-failure -R '^xRacingCounter$')

# A report fails its program (exit code 66); every report is in its log.
export TSAN_OPTIONS=${TSAN_OPTIONS:-second_deadlock_stack=1:history_size=4}
logs="$tree/threads"
mkdir -p "$logs"
echo "test-threads.sh: running the suites side by side, each into $logs/<suite>.log"
declare -A pids
for entry in "${suites[@]}"; do
  suite=${entry%% *}
  filter=${entry#* }
  (cd "$tree/Tests" && "./$suite" --gtest_brief=1 --gtest_filter="$filter") >"$logs/$suite.log" 2>&1 &
  pids[$suite]=$!
done
failed=""
for entry in "${suites[@]}"; do
  suite=${entry%% *}
  if wait "${pids[$suite]}"; then
    echo "thread suite $suite: passed, no report"
  else
    echo "thread suite $suite failed; its reports and failures ($logs/$suite.log):" >&2
    grep -A 30 -e "WARNING: ThreadSanitizer" -e "^\[  FAILED  \]" "$logs/$suite.log" | head -n 200 >&2 || tail -n 40 "$logs/$suite.log" >&2
    failed="$failed $suite"
  fi
done
if [ -n "$failed" ]; then
  echo "thread suites failed:$failed" >&2
  exit 1
fi
