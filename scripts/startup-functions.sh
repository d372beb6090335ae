#!/usr/bin/env bash
# Writes cmake/xGameLibraryStartup.ld: the game library's functions that the
# bundled room runs from the launcher's start through its first frames, which
# the library's link gathers in one stretch of code. Scattered over the whole
# text, the 1.9 MB the start runs kept nearly all 5.5 MB of it
# resident (the kernel maps 64 KiB around each page fault).
# Runs the release launcher under valgrind's callgrind in xvfb-run (about two
# minutes); KM_FRAMES sets the room's frames (default 150, past the 120 the
# memory bench runs). A list gone stale only gathers less: names no longer in
# the library match nothing.
# usage: startup-functions.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tree=$top/build/release
for tool in valgrind xvfb-run nm python3; do
  command -v "$tool" >/dev/null || { echo "startup-functions.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$tree/kestrelmoor" ] && [ -f "$tree/libKestrelMoor.so" ] && [ -d "$tree/Data/assets" ] ||
  { echo "startup-functions.sh: build kestrelmoor, KestrelMoor and xDemoDataTree in $tree first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
# The loader's lines give the library's address: valgrind does not read the
# names of a library's functions outside its .text, those of a library
# linked with an earlier list among them.
xvfb-run -a -s "-screen 0 640x480x24" env LP_NUM_THREADS=0 LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/calls.out" \
  "$tree/kestrelmoor" --library "$tree/libKestrelMoor.so" --data "$work/data" --size 640x360 \
  --frames "${KM_FRAMES:-150}" --args "-kmcook -kmsave=Room.xb" >"$work/run.log" 2>&1 ||
  { tail -20 "$work/run.log" >&2; exit 1; }
nm --defined-only -S "$tree/libKestrelMoor.so" | awk 'NF == 4 && $3 ~ /^[tTwW]$/ { print $1, $2, $4 }' >"$work/symbols.txt"

base=$(cat "$work"/loader.* | awk '/file=.*\/libKestrelMoor\.so .*generating link map/ { found = 1; next }
  found && /base:/ { for (i = 1; i < NF; ++i) if ($i == "base:") { print $(i + 1); exit } }')
[ -n "$base" ] || { echo "startup-functions.sh: the loader did not say where the library went" >&2; exit 1; }

python3 - "$work/calls.out" "$work/symbols.txt" "$top/cmake/xGameLibraryStartup.ld" "$base" <<'EOF'
import re, sys
calls, symbols, output, base = sys.argv[1:5]
base = int(base, 16)
import bisect
# Address, size and name of each function; valgrind names those it cannot
# place by their address in memory, under an unknown object.
table = sorted((int(address, 16), int(size, 16), name)
               for address, size, name in (line.split() for line in open(symbols)))
starts = [row[0] for row in table]
known = {row[2] for row in table}
def resolve(name):
    if not name.startswith('0x'):
        return name
    address = int(name, 16) - base
    at = bisect.bisect_right(starts, address) - 1
    if at >= 0 and address < table[at][0] + max(table[at][1], 1):
        return table[at][2]
    return name
objects, functions, run = {}, {}, set()
current = ''
line_pattern = re.compile(r'^(c?fn|c?ob)=\((\d+)\)(?: (.*))?$')
for line in open(calls):
    match = line_pattern.match(line.rstrip('\n'))
    if not match:
        continue
    kind, number, name = match.groups()
    names_of = objects if kind.endswith('ob') else functions
    if name:
        names_of[number] = name
    if kind == 'ob':
        current = objects[number]
    elif kind == 'fn' and current.endswith('/libKestrelMoor.so'):
        run.add(functions[number])
    elif kind == 'fn' and current == '???':
        run.add(resolve(functions[number]))
# Functions the compiler folded into one body share its address, and the
# section is that of one of them only: every name at the address is listed.
at = {}
for address, size, name in table:
    at.setdefault(address, []).append(name)
address_of = {row[2]: row[0] for row in table}
def sections(name):
    # The compiler's local aliases share their function's section, and a
    # complete constructor or destructor is an alias of the base one's; a
    # thunk lies in the section of the function it adjusts for.
    name = re.sub(r'\.localalias(\.\d+)?$', '', name)
    yield name
    for complete, base in (('C1E', 'C2E'), ('D1E', 'D2E')):
        if complete in name:
            yield name.replace(complete, base)
    thunk = re.match(r'^_ZTh[nv][0-9_n]*?_(N.*)$', name)
    if thunk:
        yield '_Z' + thunk.group(1)
run |= {alias for name in run if name in known for alias in at[address_of[name]]}
names = sorted({section for name in run if name in known for section in sections(name)})
with open(output, 'w') as out:
    out.write('/* The game library\'s functions its start runs, gathered ahead of the rest of\n'
              '   its code (written by scripts/startup-functions.sh; -ffunction-sections). */\n'
              'SECTIONS\n{\n  .text.startup_run :\n  {\n')
    for name in names:
        out.write('    *(.text.%s)\n' % name)
    # The static initialisers, all run once at load, and the C runtime's and
    # the compiler's start-up code.
    out.write('    *(.text.startup .text.startup.*)\n'
              '    *crtbeginS.o(.text .text.*)\n'
              '    *libgcc.a:cpuinfo.o(.text .text.*)\n'
              '  }\n}\nINSERT BEFORE .text;\n')
print('%d functions of %d run at start' % (len(names), len(known)))
EOF
