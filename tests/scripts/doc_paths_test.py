#!/usr/bin/env python3
"""Checks that the documents' links and the paths they name are there: every relative link of
README.md and docs/, every file of the checkout that they name in backticks, and every document
that the programs' own texts point to (the usage text, the files they write)."""

import glob
import os
import re
import sys

# The checkout's own folders, as a document names a path in them.
TOP_FOLDERS = ("bench", "cmake", "docs", "fuzz", "sample", "scripts", "src", "tests", "tool")
LINK = re.compile(r"\]\(([^)#\s]+)(?:#[^)]*)?\)")
NAMED_PATH = re.compile(r"`((?:%s)/[^`\s:]+)" % "|".join(TOP_FOLDERS))
DOC_IN_SOURCE = re.compile(r"docs/[A-Za-z_/]+\.md")
SOURCE_SUFFIXES = (".cpp", ".h")


def documents(root):
    found = [os.path.join(root, "README.md")]
    for folder, _, names in os.walk(os.path.join(root, "docs")):
        found += [os.path.join(folder, name) for name in names if name.endswith(".md")]
    return sorted(found)


def prose(path):
    """The document without its fenced code, whose brackets are code, not links."""
    lines, fenced = [], False
    with open(path, encoding="utf-8") as document:
        for line in document:
            if line.startswith("```"):
                fenced = not fenced
            elif not fenced:
                lines.append(line)
    return "".join(lines)


def there(root, path):
    """A path, or a pattern such as `src/menu/career/vexlin/vexlin_*`, that names something."""
    path = path.rstrip(".,;")
    return bool(glob.glob(os.path.join(root, path))) or "<" in path


def document_faults(root):
    faults = []
    for path in documents(root):
        name = os.path.relpath(path, root)
        text = prose(path)
        for link in LINK.findall(text):
            if "://" not in link and not os.path.exists(os.path.join(os.path.dirname(path), link)):
                faults.append(f"{name}: the link {link} leads nowhere")
        with open(path, encoding="utf-8") as document:
            for named in NAMED_PATH.findall(document.read()):
                if not there(root, named):
                    faults.append(f"{name}: {named} is not in the checkout")
    return faults


def source_faults(root):
    faults = []
    for top in ("src", "tool", "sample"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for source in (n for n in names if n.endswith(SOURCE_SUFFIXES)):
                path = os.path.join(folder, source)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for document in set(DOC_IN_SOURCE.findall(text.read())):
                        if not os.path.exists(os.path.join(root, document)):
                            faults.append(f"{os.path.relpath(path, root)} points to {document}, "
                                          "which is not there")
    return faults


def main():
    root = sys.argv[1]
    faults = document_faults(root) + source_faults(root)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
