#!/usr/bin/env python3
"""Checks the Windows program file itself, as Windows will load it.

usage: pe_check.py PARROTINE.EXE MANIFEST

- a 64-bit program for the GUI subsystem, so no console opens with it;
- one manifest resource, type 24 (RT_MANIFEST) id 1, equal to MANIFEST,
  that declares per-monitor DPI awareness where Windows reads it, so that
  Windows does not stretch the window as a bitmap on a scaled screen;
- the program's icon group, the one Windows shows for the file, holding
  one 16 x 16 picture of 8 bits per pixel; the only other icon groups are
  the toolkit's own, from its resource script;
- imports from Windows system DLLs only: the C++ runtime, the compiler's
  helpers and every library the toolkit uses are linked in.
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24
GUI_SUBSYSTEM = 2
IMPORT_DIRECTORY, RESOURCE_DIRECTORY, DELAY_IMPORT_DIRECTORY = 1, 2, 13

# Where Windows looks for the DPI settings; it ignores a setting in any
# other namespace without a word.
WINDOWS_SETTINGS = "{urn:schemas-microsoft-com:asm.v3}application/" \
                   "{urn:schemas-microsoft-com:asm.v3}windowsSettings/"
DPI_AWARE = WINDOWS_SETTINGS + "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware"
DPI_AWARENESS = WINDOWS_SETTINGS + \
    "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness"

# DLLs that ship with every Windows from 7 on.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "gdiplus.dll",
    "imm32.dll", "kernel32.dll", "msimg32.dll", "msvcrt.dll", "ole32.dll",
    "oleacc.dll", "oleaut32.dll", "rpcrt4.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "uxtheme.dll", "version.dll", "winmm.dll", "winspool.drv",
    "ws2_32.dll", "wsock32.dll", "dwmapi.dll", "usp10.dll", "crypt32.dll",
    "bcrypt.dll", "ntdll.dll", "normaliz.dll",
}


class Program:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            sys.exit("not a Windows program file: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            sys.exit("no PE signature")
        machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        self.machine = machine
        optional = pe + 24
        self.magic = struct.unpack_from("<H", data, optional)[0]
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (112 if self.magic == 0x20B else 96)
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(count)]
        table = optional + optional_size
        self.sections = []
        for i in range(sections):
            _, virtual_size, address, raw_size, raw_offset = struct.unpack_from(
                "<8sIIII", data, table + 40 * i)
            self.sections.append((address, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"address {rva:#x} is in no section")

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imports(self):
        names = []
        for index, size in ((IMPORT_DIRECTORY, 20), (DELAY_IMPORT_DIRECTORY, 32)):
            rva, _ = self.directory(index)
            at = self.offset(rva) if rva else None
            while at is not None:
                fields = struct.unpack_from(f"<{size // 4}I", self.data, at)
                if not any(fields):
                    break
                name = fields[3] if index == IMPORT_DIRECTORY else fields[1]
                names.append(self.string(name))
                at += size
        return names

    def resources(self):
        """(type, name, language, payload) for every resource."""
        rva, _ = self.directory(RESOURCE_DIRECTORY)
        if not rva:
            return []
        base = self.offset(rva)
        found = []

        def ident(value):
            if value & 0x80000000:
                at = base + (value & 0x7FFFFFFF)
                length = struct.unpack_from("<H", self.data, at)[0]
                return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            return value

        def walk(at, path):
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), path + [ident(name)])
                else:
                    data_rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found.append((*path, ident(name), self.data[start:start + size]))

        walk(base, [])
        return found


def dpi_awareness_problems(manifest):
    """Per-monitor awareness, version 2 first, as Windows 10 from 1703 reads
    it, and per-monitor for the older Windows that read only dpiAware."""
    root = ET.fromstring(manifest)
    problems = []
    aware = [element.text.strip().lower() for element in root.findall(DPI_AWARE)]
    if aware != ["true/pm"]:
        problems.append(f"the manifest's dpiAware settings are {aware}, not just true/pm")
    awareness = [[value.strip() for value in element.text.split(",")]
                 for element in root.findall(DPI_AWARENESS)]
    if awareness != [["PerMonitorV2", "PerMonitor"]]:
        problems.append(f"the manifest's dpiAwareness settings are {awareness}, "
                        "not just PerMonitorV2, PerMonitor")
    return problems


def main():
    program = Program(open(sys.argv[1], "rb").read())
    manifest = open(sys.argv[2], "rb").read()
    problems = []

    if (program.machine, program.magic) != (0x8664, 0x20B):
        problems.append(f"not a 64-bit program (machine {program.machine:#x})")
    if program.subsystem != GUI_SUBSYSTEM:
        problems.append(f"subsystem {program.subsystem}, not the GUI subsystem ({GUI_SUBSYSTEM})")

    resources = program.resources()
    manifests = [(name, payload) for kind, name, _, payload in resources if kind == RT_MANIFEST]
    if [name for name, _ in manifests] != [1]:
        problems.append(f"manifest resources named {[name for name, _ in manifests]}, not just 1")
    elif manifests[0][1] != manifest:
        problems.append("the manifest resource differs from resources/parrotine.manifest")
    else:
        problems += dpi_awareness_problems(manifest)

    # Windows shows the first icon group as the program file's icon. The
    # toolkit's resources bring icons of their own for its controls, all
    # named WXICON_..., which sort after the program's.
    groups = [(name, payload) for kind, name, _, payload in resources if kind == RT_GROUP_ICON]
    pictures = {name: payload for kind, name, _, payload in resources if kind == RT_ICON}
    if not groups or groups[0][0] != "PARROTINE":
        problems.append(f"the first icon group is {groups[0][0] if groups else None}, not PARROTINE")
    else:
        group = groups[0][1]
        count = struct.unpack_from("<H", group, 4)[0]
        entries = [struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i) for i in range(count)]
        if count != 1:
            problems.append(f"the program's icon group holds {count} pictures, not 1")
        for width, height, _, _, _, bits, _, picture_id in entries:
            picture = pictures.get(picture_id)
            if picture is None:
                problems.append(f"the icon group names picture {picture_id}, which is missing")
                continue
            _, bitmap_width, bitmap_height, _, bitmap_bits = struct.unpack_from("<IiiHH", picture)
            shape = (width, height, bits, bitmap_width, bitmap_height // 2, bitmap_bits)
            if shape != (16, 16, 8, 16, 16, 8):
                problems.append("the icon is not one 16 x 16 picture of 8 bits per pixel: "
                                f"group says {width}x{height}, {bits} bits; picture "
                                f"{bitmap_width}x{bitmap_height // 2}, {bitmap_bits} bits")
    others = [name for name, _ in groups[1:] if not str(name).startswith("WXICON_")]
    if others:
        problems.append(f"icon groups other than the program's and the toolkit's: {others}")

    imports = program.imports()
    foreign = sorted({name for name in imports if name.lower() not in SYSTEM_DLLS})
    if not imports:
        problems.append("no imports found: the import table was not read")
    if foreign:
        problems.append(f"imports from DLLs that are not part of Windows: {', '.join(foreign)}")

    for problem in problems:
        print("FAIL:", problem)
    if problems:
        return 1
    print(f"{sys.argv[1]}: 64-bit GUI program; manifest 24/1 as in {sys.argv[2]}, "
          "per-monitor DPI aware; "
          f"its icon group with one 16x16 8-bit picture, then {len(groups) - 1} of the toolkit's")
    print("imports only system DLLs:", ", ".join(sorted({name.lower() for name in imports})))
    return 0


if __name__ == "__main__":
    sys.exit(main())
