#!/usr/bin/env python3
"""The layer check on a small tree with the project's own table: which
includes it refuses (file and line), and that a missing table is an error,
not a pass."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CHECK = os.path.join(TOP, 'scripts', 'check-layers.py')

# File -> its includes; a comment on the include marks one the check refuses.
TREE = {
    'Common/Kernel/Strings/xA.h': ['"Common/Kernel/Memory/xM.h"', '<android/log.h>', '<vector>'],
    'Common/Kernel/Memory/xM.h': [],
    'Common/Kernel/Files/xF.cpp': ['"Common/Math/Values/xV.h"  // up',
                                   '"xHost/xHostAndroid.h"  // host set-up',
                                   '"Platform/Android/xD.h"  // device layer'],
    'Common/Math/Values/xV.h': ['"Common/Kernel/Strings/xA.h"'],
    'Common/Effects/xE.h': ['"Common/Game/Objects/xO.h"'],
    'Common/Render/Pipeline/xP.h': ['"Common/Game/Objects/xO.h"  // up'],
    'Common/Game/Objects/xO.h': ['"Common/Engine/xEngine.h"  // up'],
    'Common/Game/Levels/xS.cpp': ['"Common/Engine/xEngine.h"', '"xS.h"'],
    'Common/Game/Levels/xS.h': [],
    'Common/Engine/xEngine.h': ['"Common/Gl/xG.h"'],
    'Common/Gl/xG.h': [],
    'Platform/Android/xD.h': ['"Common/Kernel/Memory/xM.h"'],
    'Platform/Host/Setup/xHost/xHostAndroid.h': ['<android/log.h>'],
    'Platform/Host/Include/android/log.h': [],
    'Platform/Host/xHostLog.cpp': ['"xHost/xHostAndroid.h"', '"Common/Kernel/Memory/xM.h"  // engine'],
    'Tests/Kernel/Strings/xATest.cpp': ['"Common/Kernel/Strings/xA.h"', '"Tests/Support/xT.h"',
                                        '"Tests/Math/xMathTestUtils.h"  // other suite', '"xHost/xHostAndroid.h"'],
    'Tests/Math/xMathTestUtils.h': [],
    'Tests/Support/xT.h': ['"Common/Game/Objects/xO.h"'],
    'Bench/Kernel/xBench.cpp': ['"Tests/Support/xT.h"', '"Tests/Kernel/Strings/xATest.cpp"  // a suite'],
    'Platform/Other/xX.cpp': [],
}


def make_tree(root, with_table=True):
    if with_table:
        shutil.copy(os.path.join(TOP, 'ARCHITECTURE.md'), root)
    else:
        with open(os.path.join(root, 'ARCHITECTURE.md'), 'w') as stream:
            stream.write('# Architecture\n')
    expected = set()
    for path, includes in TREE.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        lines = ['// fixture']
        for include in includes:
            lines.append(f'#include {include}')
            if '//' in include:
                expected.add(f'{path}:{len(lines)}')
        with open(os.path.join(root, path), 'w') as stream:
            stream.write('\n'.join(lines) + '\n')
    return expected


class CheckLayersTest(unittest.TestCase):
    def run_check(self, root):
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)

    def test_refuses_exactly_the_includes_that_break_the_table(self):
        with tempfile.TemporaryDirectory() as root:
            expected = make_tree(root)
            result = self.run_check(root)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            found = {line.split(': ')[0] for line in result.stdout.splitlines() if ': includes ' in line}
            self.assertEqual(found, expected)
            # A folder no row places is named, not passed over.
            self.assertIn('Platform/Other: the layer table of ARCHITECTURE.md does not place this folder', result.stdout)

    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            for path, includes in TREE.items():
                if any('//' in i for i in includes) or path.startswith('Platform/Other'):
                    os.remove(os.path.join(root, path))
            result = self.run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_missing_table_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, with_table=False)
            result = self.run_check(root)
            self.assertEqual(result.returncode, 2)
            self.assertIn('no "## Layers" section', result.stderr)


if __name__ == '__main__':
    unittest.main()
