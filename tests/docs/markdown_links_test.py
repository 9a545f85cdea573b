#!/usr/bin/env python3
"""Checks that every relative link in the project's Markdown pages leads
somewhere: to a file or folder that is there and, after a #, to a heading of
that Markdown page, by the anchors GitHub gives headings.

usage: markdown_links_test.py SOURCE_FOLDER

Web addresses are not followed. Only ATX headings (# Title) make anchors.
Build folders (any holding a CMakeCache.txt, and build, build-*, dist) and hidden
folders are passed over: they hold copies, not the pages.
"""

import os
import re
import sys
import urllib.parse

INLINE_LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+\"[^\"]*\")?\s*$")
ATX_HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)(?:\s+#+)?\s*$")
FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def pages(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".") and name not in ("build", "dist")
            and not name.startswith("build-")
            and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def outside_fences(path):
    """The page's lines outside fenced code blocks, each with its number."""
    fence = None
    with open(path, encoding="utf-8") as page:
        for number, line in enumerate(page, 1):
            line = line.rstrip("\n")
            marker = FENCE.match(line)
            if fence:
                if marker and marker.group(1)[0] == fence[0] and len(marker.group(1)) >= len(fence):
                    fence = None
            elif marker:
                fence = marker.group(1)
            else:
                yield number, line


def prose_lines(path):
    """The page's lines outside fenced and indented code, with code spans
    blanked so that what they show is not taken for a link."""
    previous_blank = True
    in_indented_code = False
    for number, line in outside_fences(path):
        blank = not line.strip()
        if line.startswith("    ") and (previous_blank or in_indented_code) and not blank:
            in_indented_code = True
            continue
        if not blank:
            in_indented_code = False
        previous_blank = blank
        yield number, CODE_SPAN.sub(lambda span: "x" * len(span.group(0)), line)


def slug(heading):
    """GitHub's anchor for a heading: its text without markup, lower case,
    without punctuation, spaces turned into hyphens."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link keeps its text
    text = re.sub(r"<[^>]+>", "", text)
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    seen = {}
    for _, line in outside_fences(path):
        heading = ATX_HEADING.match(line)
        if heading:
            base = slug(heading.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
    return found


def links(path):
    for number, line in prose_lines(path):
        for match in INLINE_LINK.finditer(line):
            yield number, match.group(1)
        definition = REFERENCE_DEFINITION.match(line)
        if definition:
            yield number, definition.group(1)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    anchor_cache = {}
    problems = []
    page_count = file_links = heading_links = 0
    for page in pages(root):
        page_count += 1
        shown = os.path.relpath(page, root)
        for number, target in links(page):
            if SCHEME.match(target) or target.startswith("//"):
                continue
            path, _, anchor = target.partition("#")
            path = urllib.parse.unquote(path)
            if path.startswith("/"):
                destination = os.path.join(root, path.lstrip("/"))
            else:
                destination = os.path.join(os.path.dirname(page), path) if path else page
            destination = os.path.normpath(destination)
            where = f"{shown}:{number}: {target}"
            if not os.path.exists(destination):
                problems.append(f"{where}: there is no {os.path.relpath(destination, root)}")
                continue
            if not anchor:
                file_links += 1
                continue
            if not destination.endswith(".md") or not os.path.isfile(destination):
                problems.append(f"{where}: only a Markdown page's headings can be checked")
                continue
            if destination not in anchor_cache:
                anchor_cache[destination] = anchors(destination)
            if urllib.parse.unquote(anchor).lower() not in anchor_cache[destination]:
                problems.append(f"{where}: no heading of "
                                f"{os.path.relpath(destination, root)} has the anchor #{anchor}")
                continue
            heading_links += 1
    for problem in problems:
        print(problem)
    print(f"{page_count} Markdown pages: {file_links} links to files and {heading_links} "
          f"to headings lead somewhere, {len(problems)} do not")
    if page_count == 0:
        print(f"no Markdown page under {root}")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
