#!/usr/bin/env python3
"""Prints, for each source file given, a key of everything its clang-tidy check reads, or
"none" where that is not known, as lines "<key> <file>" (scripts/stages/check-tidy).

    check-tidy-keys.py <source folder> <build folder> <file>...

A key covers clang-tidy's version and settings, the packages installed (the system's
headers and Qt's), the file's compile command and the contents of every file that the
build's last compile of it read: the dependencies Ninja recorded. The key is "none" when
Ninja has no valid record (the file not compiled since it or a header changed) or a file
of the record is gone. Paths
inside the source folder are taken relative to it, so that a key holds wherever the tree
was cloned.
"""
import hashlib
import json
import os
import shlex
import subprocess
import sys


def run(*command: str) -> bytes:
    return subprocess.run(command, check=True, capture_output=True).stdout


def main() -> None:
    here, build, files = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3:]

    def relative(text: str) -> str:
        return text.replace(here + "/", "@/")

    common = hashlib.sha256()
    common.update(run("clang-tidy", "--version"))
    with open(os.path.join(here, ".clang-tidy"), "rb") as settings:
        common.update(settings.read())
    common.update(run("dpkg-query", "-W", "-f=${Package} ${Version}\n"))

    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = {}
        for entry in json.load(commands):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            entries.setdefault(source, entry)

    objects = {}
    for file in files:
        entry = entries[os.path.join(here, file)]
        arguments = shlex.split(entry["command"])
        objects[file] = arguments[arguments.index("-o") + 1]

    # Ninja's record of the files each object was compiled from: a line "<object>: #deps
    # <n>, deps mtime <t> (VALID)", then one indented line for each file.
    dependencies = {}
    current = None
    output = run("ninja", "-C", build, "-t", "deps", *objects.values()).decode()
    for line in output.splitlines():
        if line.startswith("    "):
            if current is not None:
                dependencies[current].append(os.path.realpath(os.path.join(build, line.strip())))
        elif line.strip():
            name, _, state = line.partition(":")
            current = name if state.rstrip().endswith("(VALID)") else None
            if current is not None:
                dependencies[current] = []

    contents = {}

    def content(path: str) -> str:
        if path not in contents:
            with open(path, "rb") as data:
                contents[path] = hashlib.sha256(data.read()).hexdigest()
        return contents[path]

    for file in files:
        paths = dependencies.get(objects[file])
        if not paths or not all(os.path.isfile(path) for path in paths):
            print("none", file)
            continue
        key = common.copy()
        key.update(relative(entries[os.path.join(here, file)]["command"]).encode())
        for path in paths:
            key.update(f"{relative(path)} {content(path)}\n".encode())
        print(key.hexdigest(), file)


if __name__ == "__main__":
    main()
