#!/usr/bin/env bash
# Writes the game library's lists of the functions a run goes through, which
# its link gathers in stretches of code at the head of its text: scattered
# over the whole text, a run's code kept nearly all of it resident (the kernel
# maps 64 KiB around each page fault of a file mapping).
#   startup-functions.sh [room]   cmake/xGameLibraryStartup.ld: what the
#     bundled room runs from the launcher's start until it has played for
#     some seconds, in the order it first runs them, in two stretches: the
#     functions its frames still run once it plays, then, page-aligned, those
#     only its start ran, whose pages the library gives back before it builds
#     programs (xReleaseStartOnlyCode). About half a minute.
#   startup-functions.sh walk     cmake/xGameLibraryWalk.ld: what the README's
#     walk through the house runs (2,760 frames on a fixed step at 640x360)
#     that the room's list does not hold, in the order the walk first runs
#     them, placed right after the room's stretches. About a minute.
# Both trace the run with a loader audit module built in the temporary
# folder: it puts a breakpoint on every function of the library as it is
# mapped and lifts each at its first hit, so the run goes at nearly full
# speed; a SIGUSR2 puts them all back (and a second one ends the tracing).
# Needs a C compiler (cc), an x86-64 host, the release tree's kestrelmoor,
# KestrelMoor and xDemoDataTree, and xvfb-run, nm and python3. A list gone
# stale only gathers less: names no longer in the library match nothing.
set -euo pipefail
mode=${1:-room}
top=$(cd "$(dirname "$0")/.." && pwd)
tree=$top/build/release
case "$mode" in
  room | walk) ;;
  *) echo "usage: startup-functions.sh [room|walk]" >&2; exit 2 ;;
esac
for tool in cc xvfb-run nm python3; do
  command -v "$tool" >/dev/null || { echo "startup-functions.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$tree/kestrelmoor" ] && [ -f "$tree/libKestrelMoor.so" ] && [ -d "$tree/Data/assets" ] ||
  { echo "startup-functions.sh: build kestrelmoor, KestrelMoor and xDemoDataTree in $tree first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
nm --defined-only -S "$tree/libKestrelMoor.so" | awk 'NF == 4 && $3 ~ /^[tTwW]$/ { print $1, $2, $4 }' >"$work/symbols.txt"

cat >"$work/trace.c" <<'TRACE'
/* A loader audit module: as the loader maps the library that ends with
   KM_TRACE_LIBRARY, before its initialisers run, an int3 on the first byte of
   each function at the offsets in KM_TRACE_OFFSETS. The first hit of one puts
   its byte back, appends its offset to KM_TRACE_OUTPUT and resumes it. A
   SIGUSR2 writes a line "==" and puts every int3 back; a second one writes
   "--" and nothing more is written. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

static uintptr_t *g_addresses; /* sorted */
static unsigned char *g_bytes, *g_seen;
static size_t g_count;
static uintptr_t g_base;
static int g_out = -1;
static int g_phase;

static long find(uintptr_t address)
{
    size_t low = 0, high = g_count;
    while (low < high) {
        size_t const mid = low + (high - low) / 2;
        if (g_addresses[mid] < address)
            low = mid + 1;
        else
            high = mid;
    }
    return low < g_count && g_addresses[low] == address ? (long)low : -1;
}

/* Only stores and write(2): safe in a signal handler. Two threads may trap on
   one function at once: both put the byte back, one writes the offset. */
static void on_trap(int signal, siginfo_t *info, void *context)
{
    (void)info;
    ucontext_t *const uc = context;
    uintptr_t const address = (uintptr_t)uc->uc_mcontext.gregs[REG_RIP] - 1;
    long const at = find(address);
    if (at < 0) {
        struct sigaction action;
        memset(&action, 0, sizeof action);
        action.sa_handler = SIG_DFL;
        sigaction(signal, &action, NULL);
        return;
    }
    *(volatile unsigned char *)address = g_bytes[at];
    uc->uc_mcontext.gregs[REG_RIP] = (greg_t)address;
    if (__atomic_exchange_n(&g_seen[at], 1, __ATOMIC_SEQ_CST) || g_phase > 1)
        return;
    char digits[24], line[24];
    int d = 0, n = 0;
    for (uintptr_t offset = address - g_base; d == 0 || offset; offset >>= 4)
        digits[d++] = "0123456789abcdef"[offset & 15];
    while (d)
        line[n++] = digits[--d];
    line[n++] = '\n';
    ssize_t const written = write(g_out, line, (size_t)n);
    (void)written;
}

static void on_phase(int signal)
{
    (void)signal;
    ssize_t const written = write(g_out, g_phase++ ? "--\n" : "==\n", 3);
    (void)written;
    if (g_phase > 1)
        return;
    for (size_t i = 0; i < g_count; ++i) {
        g_seen[i] = 0;
        *(volatile unsigned char *)g_addresses[i] = 0xcc;
    }
}

unsigned la_version(unsigned version)
{
    (void)version;
    return LAV_CURRENT;
}

static int compare(void const *a, void const *b)
{
    uintptr_t const x = *(uintptr_t const *)a, y = *(uintptr_t const *)b;
    return x < y ? -1 : x > y;
}

unsigned la_objopen(struct link_map *map, Lmid_t lmid, uintptr_t *cookie)
{
    (void)lmid;
    (void)cookie;
    char const *const library = getenv("KM_TRACE_LIBRARY");
    char const *const list = getenv("KM_TRACE_OFFSETS");
    char const *const output = getenv("KM_TRACE_OUTPUT");
    if (!library || !list || !output || g_addresses || !map->l_name)
        return 0;
    size_t const length = strlen(map->l_name), wanted = strlen(library);
    if (length < wanted || strcmp(map->l_name + length - wanted, library) != 0)
        return 0;
    FILE *const in = fopen(list, "r");
    if (!in)
        return 0;
    size_t capacity = 1 << 16;
    g_addresses = malloc(capacity * sizeof *g_addresses);
    unsigned long offset;
    while (g_addresses && fscanf(in, "%lx", &offset) == 1) {
        if (g_count == capacity)
            g_addresses = realloc(g_addresses, (capacity *= 2) * sizeof *g_addresses);
        if (g_addresses)
            g_addresses[g_count++] = map->l_addr + offset;
    }
    fclose(in);
    g_out = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    g_bytes = malloc(g_count + 1);
    g_seen = calloc(g_count + 1, 1);
    if (!g_addresses || !g_count || g_out < 0 || !g_bytes || !g_seen) {
        g_count = 0;
        return 0;
    }
    qsort(g_addresses, g_count, sizeof *g_addresses, compare);
    g_base = map->l_addr;
    long const page = sysconf(_SC_PAGESIZE);
    uintptr_t const first = g_addresses[0] & ~(uintptr_t)(page - 1);
    uintptr_t const last = (g_addresses[g_count - 1] + page) & ~(uintptr_t)(page - 1);
    if (mprotect((void *)first, last - first, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) {
        g_count = 0;
        return 0;
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_trap;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTRAP, &action, NULL);
    action.sa_handler = on_phase;
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &action, NULL);
    for (size_t i = 0; i < g_count; ++i) {
        g_bytes[i] = *(unsigned char *)g_addresses[i];
        *(unsigned char *)g_addresses[i] = 0xcc;
    }
    fprintf(stderr, "startup-functions.sh: %zu functions of %s traced\n", g_count, map->l_name);
    return 0;
}
TRACE
cc -O2 -shared -fPIC -o "$work/trace.so" "$work/trace.c"
# Every function with a body, by its offset in the library.
awk '$2 !~ /^0+$/ { print $1 }' "$work/symbols.txt" | sort -u >"$work/offsets.txt"
# The library keeps its start's code while it is traced: given back, its pages
# would lose their breakpoints.
traced=(env LD_AUDIT="$work/trace.so" KM_TRACE_LIBRARY=/libKestrelMoor.so KM_TRACE_OFFSETS="$work/offsets.txt"
  KM_TRACE_OUTPUT="$work/hits.txt" KM_KEEP_START_CODE=1
  "$tree/kestrelmoor" --library "$tree/libKestrelMoor.so" --data "$work/data" --size 640x360 --facts)
if [ "$mode" = room ]; then
  # The room plays from its state's first frame; its frames' functions are
  # those hit again over the next seconds. The run then ends as a stopped
  # activity does.
  xvfb-run -a -s "-screen 0 1280x1024x24" "${traced[@]}" --frames 100000 --args "-kmcook -kmsave=Room.xb" \
    >"$work/run.log" 2>&1 &
  runner=$!
  for _ in $(seq 600); do
    grep -q ' state xCKmPlayGs' "$work/run.log" 2>/dev/null && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
  done
  grep -q ' state xCKmPlayGs' "$work/run.log" || { kill "$runner" 2>/dev/null; tail -20 "$work/run.log" >&2; exit 1; }
  sleep 3
  pkill -USR2 -x kestrelmoor
  sleep 8
  pkill -USR2 -x kestrelmoor
  pkill -TERM -x kestrelmoor
  wait "$runner" || { tail -20 "$work/run.log" >&2; exit 1; }
  grep -q '^--$' "$work/hits.txt" || { echo "startup-functions.sh: the room's tracing did not end" >&2; exit 1; }
  inputs=("$work/hits.txt")
  output=$top/cmake/xGameLibraryStartup.ld
else
  # The README's walk, from its "saved as house.txt" block.
  awk '/saved as `house.txt`/ { on = 1; next } on && /^ +[0-9]+ / { sub(/^ +/, ""); print } on && / quit$/ { exit }' \
    "$top/README.md" >"$work/walk.txt"
  tail -n 1 "$work/walk.txt" | grep -q ' quit$' ||
    { echo "startup-functions.sh: the README's walk was not found" >&2; exit 1; }
  xvfb-run -a -s "-screen 0 1280x1024x24" "${traced[@]}" --script "$work/walk.txt" --fixed-fps 30 \
    --args -kmsku=Steam >"$work/run.log" 2>&1 ||
    { tail -20 "$work/run.log" >&2; exit 1; }
  inputs=("$work/hits.txt" "$top/cmake/xGameLibraryStartup.ld")
  output=$top/cmake/xGameLibraryWalk.ld
fi
grep -q 'functions of .* traced' "$work/run.log" && [ -s "$work/hits.txt" ] ||
  { echo "startup-functions.sh: the run went untraced" >&2; exit 1; }

python3 - "$mode" "$work/symbols.txt" "$output" "${inputs[@]}" <<'PYTHON'
import re, sys
mode, symbols, output = sys.argv[1:4]
# Address, size and name of each function.
table = sorted((int(address, 16), int(size, 16), name)
               for address, size, name in (line.split() for line in open(symbols)))
known = {row[2] for row in table}
# Functions the compiler folded into one body share its address, and the
# section is that of one of them only: every name at the address is listed.
at = {}
for address, size, name in table:
    at.setdefault(address, []).append(name)
def sections(name):
    # The compiler's local aliases share their function's section, and a
    # complete constructor or destructor is an alias of the base one's; a
    # thunk lies in the section of the function it adjusts for.
    name = re.sub(r'\.localalias(\.\d+)?$', '', name)
    cold = re.match(r'^(.*)\.cold$', name)
    if cold:
        yield 'unlikely.' + cold.group(1)
        return
    yield name
    for complete, base in (('C1E', 'C2E'), ('D1E', 'D2E')):
        if complete in name:
            yield name.replace(complete, base)
    thunk = re.match(r'^_ZTh[nv][0-9_n]*?_(N.*)$', name)
    if thunk:
        yield '_Z' + thunk.group(1)

def in_order(offsets):
    # The sections of the functions at these offsets, in their order, each once.
    names, listed = [], set()
    for offset in offsets:
        for alias in at.get(offset, []):
            for section in sections(alias):
                if section not in listed:
                    listed.add(section)
                    names.append(section)
    return names

# The static initialisers, all run once at load, and the C runtime's and the
# compiler's start-up code, which the start-only stretch holds by their
# sections' names.
start_up = {'frame_dummy', 'register_tm_clones', 'deregister_tm_clones', '__do_global_dtors_aux'}
def is_start_up(section):
    return section in start_up or section.startswith('_GLOBAL__sub_I')

if mode == 'room':
    phases = [[]]
    for line in open(sys.argv[4]):
        if line.strip() in ('==', '--'):
            phases.append([])
        else:
            phases[-1].append(int(line, 16))
    start, frames = phases[0], phases[1]
    later = set(in_order(frames))
    names = [name for name in in_order(start) if not is_start_up(name)]
    # With the frames' functions the start did not reach.
    kept = [name for name in in_order(start + frames) if name in later and not is_start_up(name)]
    once = [name for name in names if name not in later]
    with open(output, 'w') as out:
        out.write('/* The game library\'s functions its start runs, gathered ahead of the rest of\n'
                  '   its code in the order the start first runs them (written by\n'
                  '   scripts/startup-functions.sh; -ffunction-sections): first those its frames\n'
                  '   still run, then, page-aligned, those only the start runs, whose pages the\n'
                  '   library gives back before it builds programs (xReleaseStartOnlyCode). */\n'
                  'SECTIONS\n{\n  .text.startup_run :\n  {\n')
        for name in kept:
            out.write('    *(.text.%s)\n' % name)
        out.write('  }\n  .text.startup_only : ALIGN(0x1000)\n  {\n'
                  '    HIDDEN(x_aStartOnlyCodeBegin = .);\n')
        for name in once:
            out.write('    *(.text.%s)\n' % name)
        out.write('    *(.text.startup .text.startup.*)\n'
                  '    *(.text._GLOBAL__sub_I*)\n'
                  '    *crtbeginS.o(.text .text.*)\n'
                  '    *libgcc.a:cpuinfo.o(.text .text.*)\n'
                  '    . = ALIGN(0x1000);\n'
                  '    HIDDEN(x_aStartOnlyCodeEnd = .);\n'
                  '  }\n}\nINSERT BEFORE .text;\n')
    print('%d functions of %d run at start, %d of them in the room\'s frames too'
          % (len(names), len(known), len(kept)))
else:
    hits, room = sys.argv[4:6]
    # What the room's stretches hold already.
    held = set(re.findall(r'^    \*\(\.text\.([^ )]+)\)$', open(room).read(), re.M))
    names = [name for name in in_order(int(line, 16) for line in open(hits))
             if name not in held and not is_start_up(name)]
    with open(output, 'w') as out:
        out.write('/* The game library\'s functions the walk through the house runs that its\n'
                  '   start does not, in the order the walk first runs them, gathered right after\n'
                  '   those (written by scripts/startup-functions.sh walk; -ffunction-sections). */\n'
                  'SECTIONS\n{\n  .text.walk_run :\n  {\n')
        for name in names:
            out.write('    *(.text.%s)\n' % name)
        out.write('  }\n}\nINSERT AFTER .text.startup_only;\n')
    print('%d functions of %d run in the walk besides the start\'s' % (len(names), len(known)))
PYTHON
