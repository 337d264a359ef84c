#!/usr/bin/env python3
"""The include check against real compiles: each case is a file put into a scratch copy of
the tree (the real folders linked in), preprocessed with the flags the build gives that
layer, and the compiler's dependency output handed to scripts/check-layers.py.

  check_layers_test.py BUILD_DIR -- CHECKER ARGS...
"""

import json
import os
import shlex
import subprocess
import sys
import tempfile

# name, folder of the file, its text, layer whose flags compile it, what the check says
# (None: it passes). The flags of framework/ reach every Qt module, so these rows show
# the check itself, whatever the link lines let through.
CASES = [
    ("store_reaches_up_by_a_relative_path", "store", '#include "../core/App.h"\n', "framework",
     "store/ reaches core/App.h"),
    ("kit_reaches_store_by_a_dotted_path", "kit", '#include "./store/TestStore.h"\n', "framework",
     "kit/ reaches store/TestStore.h"),
    ("core_uses_a_push_button", "core", "#include <qpushbutton.h>\nstatic QPushButton* button;\n", "framework",
     "a header of QtWidgets"),
    ("core_paints", "core", "#include <QPainter>\n", "framework", "a painting header of QtGui"),
    ("framework_uses_a_test_double", "framework", '#include "tests/support/ManualClock.h"\n', "framework",
     "framework/ reaches tests/support/ManualClock.h"),
    ("core_through_a_qt_folder_path", "core", "#include <QtWidgets/QPushButton>\n", "framework",
     "a header of QtWidgets"),
    ("library_reaches_help", "library", '#include "help/Help.h"\n', "framework", "library/ reaches help/Help.h"),
    ("store_reaches_kit", "store", '#include "kit/SpeechMBS.h"\n', "framework", "store/ reaches kit/SpeechMBS.h"),
    ("core_uses_the_layers_and_value_types", "core",
     '#include "framework/Listbox.h"\n#include "kit/CGContextMBS.h"\n#include "store/TestStore.h"\n'
     "#include <QColor>\n#include <QImage>\n#include <QRect>\n", "core", None),
    ("kit_uses_the_framework", "kit", '#include "framework/Window.h"\n#include <QWidget>\n', "kit", None),
]

# Code above the framework does not even find a widget header by its short names: the
# framework links QtWidgets privately.
UNRESOLVED = [
    ("core_short_widget_header", "core", "#include <QPushButton>\nQPushButton button;\n"),
    ("core_lowercase_widget_header", "core", "#include <qpushbutton.h>\n"),
    ("store_short_widget_header", "store", "#include <QListWidget>\n"),
]


def flags_of(build_dir, layer, source_dir, scratch):
    """The compile command the build uses for a file of the layer, aimed at the scratch tree."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    prefix = os.path.join(source_dir, layer) + os.sep
    entry = next(e for e in entries if e["file"].startswith(prefix) and e["file"].endswith(".cpp"))
    args = shlex.split(entry["command"])
    out, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-MD", "-MMD"):
            continue
        out.append("-I" + scratch if a == "-I" + source_dir else a)
    return args[0], out, entry["directory"]


def scratch_tree(source_dir, root, layer):
    """Every top-level entry of the tree linked in, the layer's folder a real one of links."""
    for name in os.listdir(source_dir):
        if name != layer:
            os.symlink(os.path.join(source_dir, name), os.path.join(root, name))
    os.mkdir(os.path.join(root, layer))
    for name in os.listdir(os.path.join(source_dir, layer)):
        os.symlink(os.path.join(source_dir, layer, name), os.path.join(root, layer, name))


def main():
    build_dir = os.path.abspath(sys.argv[1])
    checker_args = sys.argv[sys.argv.index("--") + 1:]
    checker = checker_args[0]
    source_dir = os.path.abspath(checker_args[checker_args.index("--source-dir") + 1])
    failures = []

    for name, layer, text, flags_layer, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            scratch_tree(source_dir, root, layer)
            source = os.path.join(root, layer, "Scratch.cpp")
            with open(source, "w") as f:
                f.write(text)
            compiler, flags, directory = flags_of(build_dir, flags_layer, source_dir, root)
            depfile = os.path.join(root, "Scratch.d")
            compiled = subprocess.run([compiler, *flags, "-E", "-o", os.devnull, "-MD", "-MF", depfile,
                                       "-MT", "Scratch.o", source], cwd=directory, capture_output=True, text=True)
            if compiled.returncode != 0:
                failures.append(f"{name}: does not preprocess:\n{compiled.stderr}")
                continue
            args = [a if a != source_dir else root for a in checker_args[1:]]
            checked = subprocess.run([sys.executable, checker, *args, "--depfile", depfile],
                                     capture_output=True, text=True)
            if expected is None and checked.returncode != 0:
                failures.append(f"{name}: the check fails:\n{checked.stderr}")
            elif expected is not None and (checked.returncode == 0 or expected not in checked.stderr):
                failures.append(f"{name}: the check does not say '{expected}':\n{checked.stderr}")

    for name, layer, text in UNRESOLVED:
        with tempfile.TemporaryDirectory() as root:
            source = os.path.join(root, "Scratch.cpp")
            with open(source, "w") as f:
                f.write(text)
            compiler, flags, directory = flags_of(build_dir, layer, source_dir, source_dir)
            compiled = subprocess.run([compiler, *flags, "-fsyntax-only", source], cwd=directory,
                                      capture_output=True, text=True)
            if compiled.returncode == 0 or "No such file or directory" not in compiled.stderr:
                failures.append(f"{name}: compiles with the flags of {layer}/")

    # What the build itself reads (Ninja's deps log, or the depfiles beside the objects)
    # holds the real includes: with core/ and framework/ allowed nothing, both are caught.
    strict = subprocess.run([sys.executable, checker, "--source-dir", source_dir, "--qt-include-dir",
                             checker_args[checker_args.index("--qt-include-dir") + 1], "--rule", "core:",
                             "--rule", "framework:", "--program-layer", "framework", "--build-dir", build_dir],
                            capture_output=True, text=True)
    for expected in ("core/App.cpp: core/ reaches framework/", "framework/Window.cpp: framework/ reaches /",
                     "a header of QtWidgets"):
        if strict.returncode == 0 or expected not in strict.stderr:
            failures.append(f"build_dependencies: the strict check does not say '{expected}':\n{strict.stderr[:2000]}")

    for failure in failures:
        print("FAIL", failure)
    total = len(CASES) + len(UNRESOLVED) + 3
    print(f"{total - len(failures)} of {total} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
