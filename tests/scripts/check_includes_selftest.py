#!/usr/bin/env python3
"""Plants one include fault at a time in a small source tree and fails unless
scripts/check-includes reports it (and reports nothing on the clean tree)."""
import os
import subprocess
import sys
import tempfile

CHECKER = sys.argv[1]

CLEAN = {
    "base/CMakeLists.txt": "target_sources(voxa_core PRIVATE Result.cpp)\n",
    "base/Result.h": "#pragma once\n",
    "base/Result.cpp": '#include "base/Result.h"\n',
    "scan/CMakeLists.txt": "target_sources(voxa_core PRIVATE Marks.cpp sub/Deep.cpp)\n"
                           "target_sources(voxa_ui PRIVATE frmScan.cpp)\n",
    "scan/Marks.h": "#pragma once\n",
    "scan/Marks.cpp": '#include "scan/Marks.h"\n#include "base/Result.h"\n#include <QImage>\n',
    "scan/frmScan.h": "#pragma once\n#include <QDialog>\n",
    "scan/frmScan.cpp": '#include "scan/frmScan.h"\n#include "scan/Marks.h"\n',
    "scan/sub/Deep.h": "#pragma once\n",
    "scan/sub/Deep.cpp": '#include "scan/sub/Deep.h"\n#include "base/Result.h"\n',
    "scoring/CMakeLists.txt": "target_sources(voxa_ui PRIVATE frmScores.cpp)\n",
    "scoring/frmScores.h": "#pragma once\n",
    "scoring/frmScores.cpp": '#include "scoring/frmScores.h"\n',
    "shell/CMakeLists.txt": "target_sources(voxa_ui PRIVATE Roads.cpp)\n",
    "shell/Roads.h": "#pragma once\n",
    "shell/Roads.cpp": '#include "shell/Roads.h"\n#include "scan/frmScan.h"\n',
}

# (what is planted, files added or replaced, text the report must contain)
PLANTED = [
    ("a deep include of shell/", {"scan/sub/Deep.cpp": '#include "shell/Roads.h"\n'},
     "scan/sub/Deep.cpp: includes shell/Roads.h"),
    ("a deeper include upward", {"base/a/b/Low.h": '#pragma once\n#include "scan/Marks.h"\n'},
     "base/a/b/Low.h: includes scan/Marks.h"),
    ("a window header in a core file", {"scan/Marks.cpp": '#include "scan/frmScan.h"\n'},
     "scan/Marks.cpp: a widget-free file includes the window file scan/frmScan.h"),
    ("a widgets header in a deep core file", {"scan/sub/Deep.cpp": "#include <QDialog>\n"},
     "scan/sub/Deep.cpp: a widget-free file includes <QDialog>"),
    ("another subsystem's window", {"scoring/frmScores.cpp": '#include "scan/frmScan.h"\n'},
     "scoring/frmScores.cpp: includes the window header scan/frmScan.h of another subsystem"),
    ("an unknown folder", {"mystery/Thing.cpp": '#include "base/Result.h"\n'},
     "mystery/: a source folder the include order does not know"),
]


def run(files):
    with tempfile.TemporaryDirectory() as src:
        for name, text in files.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, src], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    failures = []
    code, out = run(CLEAN)
    if code != 0:
        failures.append(f"the clean tree was refused:\n{out}")
    for what, plant, expected in PLANTED:
        code, out = run({**CLEAN, **plant})
        if code == 0 or expected not in out:
            failures.append(f"{what} was not reported (exit {code}, wanted '{expected}'):\n{out}")
    for f in failures:
        print(f)
    print(f"{len(PLANTED)} planted faults, {len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
