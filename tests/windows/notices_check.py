#!/usr/bin/env python3
"""Checks THIRD-PARTY-NOTICES.txt against what the linker put into the
program file.

usage: notices_check.py LINK_MAP NOTICES TOOLKIT_SOURCES

The map (ld -Map) lists each object file the link loaded and each archive
member it took in. Every one of them that is not Parrotine's own must belong
to a component with a section in the notices, and every section must be for
a component the link used, so the notices neither miss a library nor keep
one the program no longer has. Each section starts with its heading between
two rules of dashes.

The notices also name the version of each package the libraries came from:
the source packages the toolkit was built from (TOOLKIT_SOURCES, the
toolkit build's list of "package version" lines) and the MinGW-w64 packages
installed here, so a newer library is not shipped with an older notice.
"""
import os
import re
import subprocess
import sys

# (path pattern, member pattern, component); the first match decides.
COMPONENTS = [
    (r"/libwx_baseu-3\.2[-\w]*\.a$", r"_extended\.o$", "IEEE extended-precision conversion"),
    (r"/libwx_baseu-3\.2[-\w]*\.a$", r"_encconv\.o$", "Unicode, Inc. mapping tables"),
    (r"/libwx_mswu_core-3\.2[-\w]*\.a$", r"_xpmdecod\.o$", "XPM decoder"),
    (r"/libwxregexu-3\.2[-\w]*\.a$", None, "PCRE2"),
    (r"/libwx_\w+-3\.2[-\w]*\.a$", None, "wxWidgets"),
    (r"/libpng16\.a$|/libpng\.a$", None, "libpng"),
    (r"/libjpeg\.a$", None, "libjpeg-turbo"),
    (r"/libz\.a$", None, "zlib"),
    # The thread library is there under both names.
    (r"/libwinpthread\.a$|/libpthread\.a$", None, "winpthreads"),
    (r"^/usr/lib/gcc/x86_64-w64-mingw32/[^/]+/[^/]+$", None, "GCC runtime libraries"),
    (r"^/usr/x86_64-w64-mingw32/lib/[^/]+$", None, "MinGW-w64 runtime"),
]
RULE = re.compile(r"^-{20,}$")
# The Debian packages whose files are linked in straight from the system.
SYSTEM_PACKAGES = ["libz-mingw-w64-dev", "mingw-w64-x86-64-dev",
                   "gcc-mingw-w64-x86-64-posix-runtime"]


def linked_files(map_text):
    """(path, member) for every archive member taken in and every object
    file loaded whole (member None)."""
    found = set()
    lines = map_text.splitlines()
    in_members = False
    for line in lines:
        if line.startswith("Archive member included"):
            in_members = True
            continue
        if in_members and line and not line[0].isspace():
            match = re.match(r"^(.+?\.a)\((.+?)\)", line)
            if match:
                found.add((os.path.normpath(match.group(1)), match.group(2)))
            elif not line.startswith("/"):
                in_members = False
        match = re.match(r"^LOAD (.+\.(?:o|obj))$", line)
        if match:
            found.add((os.path.normpath(match.group(1)), None))
    return found


def component_of(path, member):
    # Parrotine's own objects and archives lie in its build folder, which the
    # linker names by relative paths.
    if not path.startswith("/") or re.search(r"/libparrotine_\w+\.a$", path):
        return None
    for path_pattern, member_pattern, component in COMPONENTS:
        if re.search(path_pattern, path) and (
                member_pattern is None or (member and re.search(member_pattern, member))):
            return component
    return "?"


def headings(notices):
    lines = notices.splitlines()
    return [lines[i] for i in range(1, len(lines) - 1)
            if RULE.match(lines[i - 1]) and RULE.match(lines[i + 1])]


def package_versions(sources_file):
    versions = [line.split() for line in open(sources_file, encoding="utf-8") if line.strip()]
    for package in SYSTEM_PACKAGES:
        version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                                 capture_output=True, text=True, check=True).stdout
        versions.append([package, version])
    return versions


def main():
    map_text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
    notices = open(sys.argv[2], encoding="utf-8").read()
    sections = headings(notices)
    used = {}
    unknown = []
    for path, member in sorted(linked_files(map_text)):
        component = component_of(path, member)
        if component == "?":
            unknown.append(f"{path}({member})" if member else path)
        elif component:
            used.setdefault(component, set()).add(path.rsplit("/", 1)[-1])

    problems = [f"linked in, but of no known component: {name}" for name in unknown[:20]]
    if len(unknown) > 20:
        problems.append(f"... and {len(unknown) - 20} more")
    if not used:
        problems.append("the map lists no library at all: it was not read")
    for component in sorted(used):
        if not any(heading.startswith(component) for heading in sections):
            problems.append(f"{component} is linked in ({', '.join(sorted(used[component]))}) "
                            "but has no section in the notices")
    for heading in sections:
        if not any(heading.startswith(component) for component in used):
            problems.append(f"the notices have a section for '{heading}', "
                            "which the link does not use")

    words = " ".join(notices.split())
    for package, version in package_versions(sys.argv[3]):
        if f"{package} {version}" not in words:
            problems.append(f"the notices do not name {package} {version}, which is linked in")

    for component in sorted(used):
        print(f"{component}: {', '.join(sorted(used[component]))}")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
