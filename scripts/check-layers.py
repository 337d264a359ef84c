#!/usr/bin/env python3
"""Fails when a layer's code reaches a header it may not use.

It judges the files the compiler opened for each translation unit (its dependency
output), not how an include is spelled: "../core/App.h", "./store/TestStore.h" and
<qpushbutton.h> count for what they resolve to, and so does a header pulled in through
another header.

  check-layers.py --source-dir S --qt-include-dir Q --rule LAYER:USES... [--exception A:B]...
                  [--program-layer L]... (--build-dir B | --depfile F...)

With --build-dir, the translation units are those of B/compile_commands.json; their
dependencies come from each one's depfile where the generator keeps it (Makefiles), else
from Ninja's deps log, read without writing to it (a build may be running beside). With
--depfile, make-style depfiles are read as they are.
"""

import argparse
import json
import os
import shlex
import struct
import sys

# The QtGui headers that paint or put things on a screen: the program's own code paints
# through kit's drawing context and shows windows through the framework. QtGui's value
# types (QColor, QFont, QImage, QRect's friends, the text document classes) stay allowed.
PAINTING_HEADERS = {
    "qpainter", "qpainterpath", "qpaintengine", "qpicture", "qpdfwriter", "qpagedpaintdevice",
    "qstatictext", "qbackingstore", "qrasterwindow", "qpaintdevicewindow", "qwindow",
    "qguiapplication", "qoffscreensurface", "qsurface", "qclipboard", "qdrag", "qcursor",
    "qdesktopservices", "qmovie", "qaction", "qactiongroup", "qshortcut",
}
PAINTING_PREFIXES = ("qopengl", "qvulkan")
# Qt modules that only the framework and the kit may use.
PLATFORM_MODULES = {"QtWidgets", "QtPrintSupport", "QtMultimedia", "QtNetwork"}


def parse_depfile(text):
    """The prerequisites of the first rule of a make-style depfile."""
    text = text.replace("\\\r\n", " ").replace("\\\n", " ")
    rule = text.split("\n", 1)[0]
    colon = rule.find(": ")
    if colon < 0:
        colon = rule.rfind(":")
    words, word, i = [], "", colon + 1
    while i < len(rule):
        c = rule[i]
        if c == "\\" and i + 1 < len(rule) and rule[i + 1] in " #":
            word += rule[i + 1]
            i += 2
            continue
        if c.isspace():
            if word:
                words.append(word)
            word = ""
        else:
            word += c
        i += 1
    if word:
        words.append(word)
    return words


def read_ninja_deps(path):
    """Node path -> its latest recorded dependencies, from a deps log of version 4."""
    with open(path, "rb") as f:
        data = f.read()
    signature = b"# ninjadeps\n"
    if not data.startswith(signature):
        raise SystemExit(f"layers: {path} is no Ninja deps log")
    (version,) = struct.unpack_from("<i", data, len(signature))
    if version != 4:
        raise SystemExit(f"layers: {path} is version {version} of Ninja's deps log; this reads version 4")
    names, deps = [], {}
    pos = len(signature) + 4
    # A record being appended by a running build may be cut short: it is not ours to mend.
    while pos + 4 <= len(data):
        (size,) = struct.unpack_from("<I", data, pos)
        is_deps = bool(size & 0x80000000)
        size &= 0x7FFFFFFF
        pos += 4
        if pos + size > len(data):
            break
        record = data[pos:pos + size]
        pos += size
        if is_deps:
            out, _low, _high = struct.unpack_from("<iII", record, 0)
            count = (size - 12) // 4
            deps[out] = struct.unpack_from(f"<{count}i", record, 12)
        else:
            names.append(record[:-4].rstrip(b"\0").decode("utf-8", "surrogateescape"))
    result = {}
    for out, ids in deps.items():
        if out < len(names) and all(i < len(names) for i in ids):
            result[names[out]] = [names[i] for i in ids]
    return result


def units_of_build(build_dir, wanted):
    """(source, directory, dependencies) for each translation unit of the build whose
    source is wanted. Other units may be compiling beside: their files are left alone."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    ninja_deps = None
    units = []
    for entry in entries:
        directory = entry["directory"]
        args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        obj = depfile = None
        for flag, value in zip(args, args[1:]):
            if flag == "-o":
                obj = value
            elif flag == "-MF":
                depfile = value
        source = os.path.normpath(os.path.join(directory, entry["file"]))
        if not wanted(source):
            continue
        if not depfile and obj:
            # The Makefile generators keep the compiler's depfile beside the object.
            depfile = obj + ".d"
        if depfile and os.path.exists(os.path.join(directory, depfile)):
            with open(os.path.join(directory, depfile), encoding="utf-8", errors="surrogateescape") as f:
                deps = parse_depfile(f.read())
        else:
            if ninja_deps is None:
                log = os.path.join(build_dir, ".ninja_deps")
                ninja_deps = read_ninja_deps(log) if os.path.exists(log) else {}
            key = os.path.relpath(os.path.normpath(os.path.join(directory, obj or "")), build_dir)
            deps = ninja_deps.get(key)
        units.append((source, directory, deps))
    return units


class Layers:
    def __init__(self, args):
        self.source_dir = os.path.normpath(os.path.abspath(args.source_dir))
        self.build_dir = os.path.normpath(os.path.abspath(args.build_dir)) if args.build_dir else None
        self.qt_dir = os.path.normpath(os.path.abspath(args.qt_include_dir))
        self.uses = {}
        for rule in args.rule:
            layer, _, below = rule.partition(":")
            self.uses[layer] = set(below.split()) | {layer}
        for exception in args.exception:
            layer, _, below = exception.partition(":")
            self.uses[layer].add(below)
        self.program = set(args.program_layer)

    @staticmethod
    def under(path, folder):
        return path.startswith(folder + os.sep)

    def folder_of(self, path):
        """The project folder a file belongs to, or None when it is not the project's."""
        if self.build_dir and self.under(path, self.build_dir):
            # The build's generated headers say which layer they serve: generated/framework/...
            parts = os.path.relpath(path, self.build_dir).split(os.sep)
            return parts[1] if len(parts) > 2 and parts[0] == "generated" else None
        if self.under(path, self.source_dir):
            parts = os.path.relpath(path, self.source_dir).split(os.sep)
            return parts[0] if len(parts) > 1 else os.curdir
        return None

    def qt_fault(self, path):
        if not self.under(path, self.qt_dir):
            return None
        parts = os.path.relpath(path, self.qt_dir).split(os.sep)
        module = parts[0]
        if module in PLATFORM_MODULES:
            return f"a header of {module}"
        if module == "QtGui":
            stem = parts[-1].lower().removesuffix(".h")
            if "qpa" in parts or "private" in parts:
                return "a platform header of QtGui"
            if stem in PAINTING_HEADERS or stem.startswith(PAINTING_PREFIXES):
                return "a painting header of QtGui"
        return None

    def check(self, units):
        faults, seen = [], {layer: 0 for layer in self.uses}
        for source, directory, deps in units:
            layer = self.folder_of(source)
            if layer not in self.uses:
                continue
            where = os.path.relpath(source, self.source_dir)
            if deps is None:
                faults.append(f"{where}: no dependency record (is it built?)")
                continue
            seen[layer] += 1
            for dep in deps:
                path = os.path.normpath(os.path.join(directory, dep))
                folder = self.folder_of(path)
                shown = os.path.relpath(path, self.source_dir) if folder else path
                if folder is not None and folder not in self.uses[layer]:
                    allowed = ", ".join(sorted(f + "/" for f in self.uses[layer] - {layer})) or "nothing above"
                    faults.append(f"{where}: {layer}/ reaches {shown} (it may use {allowed})")
                elif layer in self.program:
                    reason = self.qt_fault(path)
                    if reason:
                        faults.append(f"{where}: {layer}/ reaches {path}, {reason}")
        return faults, seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--qt-include-dir", required=True)
    parser.add_argument("--rule", action="append", default=[], help="LAYER:what it may use")
    parser.add_argument("--exception", action="append", default=[], help="LAYER:LAYER let through")
    parser.add_argument("--program-layer", action="append", default=[])
    parser.add_argument("--build-dir")
    parser.add_argument("--depfile", action="append", default=[])
    parser.add_argument("--stamp", help="touched when the layers hold")
    args = parser.parse_args()
    layers = Layers(args)

    if args.build_dir:
        units = units_of_build(layers.build_dir, lambda source: layers.folder_of(source) in layers.uses)
    else:
        units = []
        for depfile in args.depfile:
            with open(depfile, encoding="utf-8", errors="surrogateescape") as f:
                deps = parse_depfile(f.read())
            if not deps:
                raise SystemExit(f"layers: {depfile} names no source")
            units.append((os.path.normpath(os.path.abspath(deps[0])), os.getcwd(), deps))

    faults, seen = layers.check(units)
    if args.build_dir:
        # A check that finds nothing to read must not pass: every layer has code.
        faults += [f"{layer}/: no translation unit in the build" for layer, n in seen.items() if n == 0]
    if faults:
        print("Includes against the layers:", *sorted(set(faults)), sep="\n", file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
