#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for the Windows program to standard output.

usage: scripts/third-party-notices.py TOOLKIT_SOURCES WX_SOURCE PNG_SOURCE JPEG_SOURCE
           > resources/THIRD-PARTY-NOTICES.txt

TOOLKIT_SOURCES is the toolkit build's list of the source packages it was
built from (SOURCES in its folder in the cache of scripts/build-windows.sh);
the three folders are those packages unpacked (`apt-get source
PACKAGE=VERSION`). The licence texts come from those source trees and, for
what is linked in from the system (zlib, the MinGW-w64 runtime and
winpthreads, the GCC runtime) or built in from it (the tables read from the
Unicode Character Database), from the Debian packages' copyright files and
the data files themselves, so nothing is written from memory. Run it again when a version changes; the
Windows test third_party_notices says when.
"""
import re
import subprocess
import sys
import textwrap
from pathlib import Path

RULE = "-" * 76
WIDTH = 76
GCC_PACKAGE = "gcc-mingw-w64-x86-64-posix-runtime"
STL_HEADER = Path("/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++/bits/stl_vector.h")
# The data files cmake/unicode_tables.py reads; UnicodeData.txt has no header.
UCD = Path("/usr/share/unicode")
UCD_FILES = ("UnicodeData.txt", "Scripts.txt", "DerivedNormalizationProps.txt")


def read(path):
    return Path(path).read_text(encoding="utf-8")


def fill(paragraph):
    return textwrap.fill(" ".join(paragraph.split()), WIDTH, break_on_hyphens=False)


def section(title, intro, *parts):
    """A heading between two rules, an introduction whose paragraphs are
    refilled unless indented, then the licence texts as they are."""
    paragraphs = intro.strip().split("\n\n")
    text = "\n\n".join(p if "\n " in p else fill(p) for p in paragraphs) + "\n"
    return "\n" + RULE + "\n" + title + "\n" + RULE + "\n\n" + text + \
        "".join("\n" + part.rstrip() + "\n" for part in parts)


def between(text, start, end):
    first = text.index(start)
    return text[first:text.index(end, first)]


def comment(path, first, last=None):
    """The lines of a source file's comment from the one containing FIRST to
    the one containing LAST (or to the comment's end), without the comment
    marks."""
    lines = read(path).splitlines()
    start = next(i for i, line in enumerate(lines) if first in line)
    end = next(i for i in range(start, len(lines)) if (last or "*/") in lines[i])
    kept = [re.sub(r"\s*%\s*$", "", re.sub(r"^\s*(/\*+|\*/|\*|%|//)", "", line)).rstrip()
            for line in lines[start:end + 1]]
    return textwrap.dedent("\n".join(kept)).strip()


def debian_copyright(path):
    """The Files stanzas and stand-alone License paragraphs of a copyright
    file in Debian's machine-readable format."""
    stanzas, licences = [], {}
    for paragraph in re.split(r"\n[ \t]*\n", read(path)):
        fields, key = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t"):
                fields[key].append("" if line.strip() == "." else line[1:])
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = [value.strip()]
        if "Files" in fields:
            stanzas.append(fields)
        elif "License" in fields:
            licences[fields["License"][0]] = "\n".join(fields["License"][1:])
    return stanzas, licences


def copyright_lines(stanza):
    return "\n".join("  " + line.strip() for line in stanza["Copyright"] if line.strip())


def stanza_texts(path, selector, skip=()):
    """Each stanza whose files SELECTOR picks: its files, copyright and
    licence, the licence's text only the first time it appears."""
    stanzas, licences = debian_copyright(path)
    parts, seen = [], set()
    for stanza in stanzas:
        files = " ".join(stanza["Files"]).split()
        if not selector(files) or stanza["License"][0] in skip:
            continue
        name = stanza["License"][0]
        body = "\n".join(stanza["License"][1:]).strip() or licences.get(name, "")
        text = textwrap.fill("Files: " + " ".join(files), WIDTH, subsequent_indent="  ",
                             break_on_hyphens=False)
        text += "\nCopyright:\n" + copyright_lines(stanza) + "\nLicence: " + name
        if name in seen:
            text += " (text above)"
        else:
            text += "\n\n" + textwrap.indent(body.strip(), "  ")
            seen.add(name)
        parts.append(text)
    return parts


def ucd_notice():
    """The copyright lines the Unicode Character Database's data files carry
    in their headers, each once."""
    lines = []
    for name in UCD_FILES:
        for line in read(UCD / name).splitlines():
            if not line.startswith("#"):
                break
            if ("©" in line or "terms of use" in line) and line[1:].strip() not in lines:
                lines.append(line[1:].strip())
    return "\n".join("  " + line for line in lines)


def installed_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout


def upstream(version):
    return re.sub(r"^\d+:", "", version).split("+")[0].rsplit("-", 1)[0]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sources = dict(line.split() for line in read(sys.argv[1]).splitlines() if line.strip())
    wx, png, jpeg = (Path(folder) for folder in sys.argv[2:])
    wx_version, png_version = sources["wxwidgets3.2"], sources["libpng1.6"]
    jpeg_version = sources["libjpeg-turbo"]
    zlib_version = installed_version("libz-mingw-w64-dev")
    mingw_version = installed_version("mingw-w64-x86-64-dev")
    gcc_version = installed_version(GCC_PACKAGE)
    ucd_version = installed_version("unicode-data")

    out = ["""Parrotine for Windows: third-party notices

parrotine.exe is Parrotine's own code linked statically with the libraries
below, so that it needs nothing installed beside it, and holding tables
derived from the Unicode Character Database. Each section names a
component, where its code comes from, and its licence as its authors
publish it. Parrotine's own licence is in LICENSE.

This software is based in part on the work of the Independent JPEG Group.
"""]
    out.append(section(f"wxWidgets {upstream(wx_version)}", f"""
The wxWidgets GUI toolkit (the base and core libraries for Windows), built
from Debian's source package wxwidgets3.2 {wx_version}.

Copyright 1997-2022 wxWidgets contributors (Debian's copyright file for the
source package). wxWidgets is distributed under the wxWindows Library
Licence, which is the GNU Library General Public Licence, version 2, with
the exception that permits distributing binary object code of works based on
the library under the distributor's own terms. The text of both follows.""",
        read(wx / "docs/licence.txt").strip("\n"), read(wx / "docs/lgpl.txt")))
    xpm = wx / "src/common/xpmdecod.cpp"
    out.append(section("XPM decoder in wxWidgets (from ImageMagick and libXpm)", """
wxWidgets' XPM image decoder (src/common/xpmdecod.cpp) is partly based on
ImageMagick's XPM coder and on libXpm. Their notices, from that file:""",
        "From ImageMagick:\n\n" + comment(xpm, "Copyright (C) 2001 ImageMagick", "ImageMagick Studio.  "),
        "From libXpm:\n\n" + comment(xpm, "Copyright (C) 1989-95 GROUPE BULL",
                                     "authorization from GROUPE BULL")))
    out.append(section("IEEE extended-precision conversion in wxWidgets", """
wxWidgets' conversion between IEEE extended-precision and double numbers
(src/common/extended.c) carries this notice:""",
        comment(wx / "src/common/extended.c", "Copyright (C) 1989-1991 Ken Turkowski",
                "above warranty information")))
    out.append(section("Unicode, Inc. mapping tables in wxWidgets", """
wxWidgets' 8-bit encoding tables (src/common/unictabl.inc) are based on
mapping tables published by Unicode, Inc., which carry this notice:""",
        comment(wx / "src/common/unictabl.inc", "Copyright (c) 1991-1999 Unicode", " attached.")))

    out.append(section(f"libpng {upstream(png_version)}", f"""
The PNG reference library, built from Debian's source package libpng1.6
{png_version}. Its LICENSE file:""", read(png / "LICENSE")))
    out.append(section(f"libjpeg-turbo {upstream(jpeg_version)}", f"""
The JPEG codec library, built from Debian's source package libjpeg-turbo
{jpeg_version}, without its SIMD extensions and without the TurboJPEG API. As
its LICENSE.md asks, this software is based in part on the work of the
Independent JPEG Group. Its LICENSE.md, then the IJG licence from its
README.ijg:""", read(jpeg / "LICENSE.md"),
        between(read(jpeg / "README.ijg"), "LEGAL ISSUES\n====", "\nREFERENCES\n====")))

    stanzas, licences = debian_copyright("/usr/share/doc/libz-mingw-w64-dev/copyright")
    everything = next(stanza for stanza in stanzas if stanza["Files"] == ["*"])
    out.append(section(f"zlib {upstream(zlib_version)}", f"""
The zlib compression library, from Debian's package libz-mingw-w64-dev
{zlib_version}, as its copyright file gives it:

Copyright:
{copyright_lines(everything)}""", licences["Zlib"]))

    mingw_copyright = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
    out.append(section(f"MinGW-w64 runtime {upstream(mingw_version)}", f"""
The C runtime start-up code, the mingw32, mingwex and moldname libraries and
the import libraries of the Windows DLLs the program calls, from Debian's
package mingw-w64-x86-64-dev {mingw_version}. The files of the runtime and
their licences, as that package's copyright file gives them (the profiling
code, which the program does not use, left out):""",
        *stanza_texts(mingw_copyright,
                      lambda files: any(f == "*" or f.startswith("mingw-w64-crt/") for f in files),
                      skip=("Cygwin",))))
    out.append(section(f"winpthreads {upstream(mingw_version)}", f"""
The POSIX threads library for Windows that the C++ runtime's threads use,
from Debian's package mingw-w64-x86-64-dev {mingw_version} (MinGW-w64's
mingw-w64-libraries/winpthreads), as its copyright file gives it:""",
        *stanza_texts(mingw_copyright,
                      lambda files: any(f.startswith("mingw-w64-libraries/winpthreads/")
                                        and "tests" not in f for f in files))))

    gcc_copyright = read(f"/usr/share/doc/{GCC_PACKAGE}/copyright")
    out.append(section(f"GCC runtime libraries {upstream(gcc_version)}", f"""
The GCC support library (libgcc, libgcc_eh), the C++ standard library
(libstdc++) and GCC's start-up files crtbegin.o and crtend.o, from Debian's
MinGW-w64 GCC, package {GCC_PACKAGE} {gcc_version}. They are licensed under
the GNU General Public License, version 3 or later, with version 3.1 of the
GCC Runtime Library Exception, which permits distributing programs compiled
with GCC that contain them under the program's own terms. The exception and
the licence follow, then the notice that parts of the C++ standard library's
container and algorithm templates, compiled into the program, carry.""",
        between(gcc_copyright, "GCC RUNTIME LIBRARY EXCEPTION", "\nlibquadmath/"),
        read("/usr/share/common-licenses/GPL-3"),
        comment(STL_HEADER, "Copyright (c) 1994")))

    unicode_copyright = read("/usr/share/doc/unicode-data/copyright")
    licence = between(unicode_copyright, "UNICODE, INC. LICENSE AGREEMENT", "\n\n\n")
    out.append(section(f"Unicode Character Database {upstream(ucd_version)}", f"""
The tables by which the "All characters" mode finds control characters, the
characters of the scripts written without spaces (Han, Hiragana, Katakana)
and the characters that may change under NFC are not the Unicode Character
Database's data files themselves: Parrotine modifies them into range tables
when it is built, from the files {", ".join(UCD_FILES[:-1])} and {UCD_FILES[-1]} of Debian's package
unicode-data {ucd_version}. Those files carry this notice:

{ucd_notice()}

Their licence, as that package's copyright file gives it:""",
        "\n".join(line.rstrip() for line in licence.splitlines())))
    sys.stdout.write("".join(out).rstrip() + "\n")


if __name__ == "__main__":
    main()
