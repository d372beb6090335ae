#!/usr/bin/env python3
"""Checks every include of the source tree against the layer table of
ARCHITECTURE.md: a file may include its own layer and the layers below it,
the folders its row lists, and the exceptions the table names. Prints each
include that breaks the table with its file and line; exits 1 when there is
one. Usage: check-layers.py [ROOT]  (ROOT defaults to the project's top)."""

import os
import re
import sys

SOURCES = ('Common', 'Platform', 'Game', 'Tests', 'Bench')
EXTENSIONS = ('.h', '.hpp', '.inl', '.c', '.cpp')
# Where quoted includes that do not start at the top are found, in order.
INCLUDE_ROOTS = ('', 'Platform/Host/Setup', 'Platform/Host/Include')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
FOLDER = re.compile(r'`([^`]+)`')


def fail(message):
    print(f'check-layers: {message}', file=sys.stderr)
    sys.exit(2)


def read_tables(path):
    """The three tables under "## Layers": layers, other folders, exceptions."""
    try:
        text = open(path, encoding='utf-8').read()
    except OSError as error:
        fail(f'cannot read {path}: {error}')
    start = text.find('\n## Layers')
    if start < 0:
        fail(f'{path} has no "## Layers" section')
    end = text.find('\n## ', start + 1)
    section = text[start:end if end >= 0 else len(text)]
    tables, rows = [], None
    for line in section.splitlines():
        if line.startswith('|'):
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if rows is None:
                rows = []  # the header
            elif not set(''.join(cells)) <= set('-: '):
                rows.append(cells)
        elif rows is not None:
            tables.append(rows)
            rows = None
    if rows is not None:
        tables.append(rows)
    if len(tables) != 3:
        fail(f'{path}: "## Layers" needs three tables (layers, other folders, exceptions), found {len(tables)}')
    return tables


def parse_targets(cell, layers):
    """A "may include" cell: `folders`, "layers 0-9", "its own folder"."""
    targets = FOLDER.findall(cell)
    for low, high in re.findall(r'layers? (\d+)(?:\s*[-–]\s*(\d+))?', cell):
        for number in range(int(low), int(high or low) + 1):
            targets += layers.get(number, [])
    return targets, 'its own folder' in cell


def longest_match(path, folders):
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + '/')) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def within(path, folders):
    return any(path == f or path.startswith(f + '/') for f in folders)


def resolve(root, source, name, quoted):
    """The project file an include names, or None for a system header."""
    candidates = [os.path.join(r, name) for r in INCLUDE_ROOTS if quoted or r]
    if quoted:
        candidates.append(os.path.join(os.path.dirname(source), name))
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    layer_rows, other_rows, exception_rows = read_tables(os.path.join(root, 'ARCHITECTURE.md'))

    layers, layer_of = {}, {}
    for row in layer_rows:
        if not row[0].isdigit():
            fail(f'layer row without a number: {row}')
        folders = FOLDER.findall(row[1])
        layers[int(row[0])] = folders
        for folder in folders:
            layer_of[folder] = int(row[0])
    others = {}
    for row in other_rows:
        for folder in FOLDER.findall(row[0]):
            others[folder] = parse_targets(row[1], layers)
    exceptions = []
    for row in exception_rows:
        sources, targets = FOLDER.findall(row[0]), FOLDER.findall(row[1])
        if not sources or not targets or len(row) < 3 or not row[2]:
            fail(f'an exception needs a folder, a folder and a reason: {row}')
        exceptions += [(s, t) for s in sources for t in targets]

    def allowed(source, target):
        """True, False, or None when no row places the source's folder."""
        if any(within(source, [s]) and within(target, [t]) for s, t in exceptions):
            return True
        layer_folder, other_folder = longest_match(source, layer_of), longest_match(source, others)
        if layer_folder and (not other_folder or len(layer_folder) > len(other_folder)):
            home = longest_match(target, layer_of)
            return home is not None and layer_of[home] <= layer_of[layer_folder]
        if not other_folder:
            return None
        targets, own_folder = others[other_folder]
        if own_folder and within(target, ['/'.join(source.split('/')[:2])]):
            return True
        return within(target, targets)

    breaks, unplaced = [], set()
    for top in SOURCES:
        for directory, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith(EXTENSIONS):
                    continue
                source = os.path.relpath(os.path.join(directory, file), root)
                if allowed(source, source) is None:
                    unplaced.add(os.path.dirname(source))
                    continue
                with open(os.path.join(root, source), encoding='utf-8', errors='replace') as stream:
                    for number, line in enumerate(stream, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, source, match.group(2), match.group(1) == '"')
                        if target is None or within(target, [os.path.dirname(source)]):
                            continue
                        if not allowed(source, target):
                            breaks.append(f'{source}:{number}: includes {target}, which its layer may not see')
    for folder in sorted(unplaced):
        breaks.append(f'{folder}: the layer table of ARCHITECTURE.md does not place this folder')
    for line in breaks:
        print(line)
    if breaks:
        print(f'check-layers: {len(breaks)} include(s) break the layer table of ARCHITECTURE.md')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
