#!/usr/bin/env bash
# Checks the Windows resources without Windows: the resource script compiles
# with MinGW's windres, its one icon resource is a single 16 x 16 picture of
# 256 colours, and the manifest asks for the themed common controls (version
# 6) and for the invoking user's privileges, under the project's version.
set -euo pipefail
RESOURCES=$1
VERSION=$2
source "$(dirname "$0")/../test_helpers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc \
    --preprocessor-arg=-DRC_INVOKED -I "$RESOURCES" \
    -i "$RESOURCES/parrotine.rc" -O res -o "$work/parrotine.res" \
    || fail "windres could not compile the resource script"

python3 - "$work/parrotine.res" "$RESOURCES/parrotine.manifest" "$VERSION" <<'PY'
import struct
import sys
import xml.etree.ElementTree as ET

RT_ICON, RT_GROUP_ICON, RT_MANIFEST = 3, 14, 24


def resources(data):
    """Yields (type, name, payload) from a compiled .res file."""
    offset = 0
    while offset < len(data):
        size, header_size = struct.unpack_from("<II", data, offset)
        fields = data[offset + 8:offset + header_size]
        def ident(at):
            if struct.unpack_from("<H", fields, at)[0] == 0xFFFF:
                return struct.unpack_from("<H", fields, at + 2)[0], at + 4
            end = fields.index(b"\0\0", at)
            end += (end - at) % 2
            return fields[at:end].decode("utf-16-le"), end + 2
        kind, at = ident(0)
        name, _ = ident(at)
        payload = data[offset + header_size:offset + header_size + size]
        if size:
            yield kind, name, payload
        offset += (header_size + size + 3) & ~3


found = list(resources(open(sys.argv[1], "rb").read()))
kinds = [kind for kind, _, _ in found]
assert kinds.count(RT_GROUP_ICON) == 1, f"icon groups: {kinds.count(RT_GROUP_ICON)}"
assert kinds.count(RT_ICON) == 1, f"icon pictures: {kinds.count(RT_ICON)}"
assert kinds.count(RT_MANIFEST) == 1, f"manifests: {kinds.count(RT_MANIFEST)}"

picture = next(payload for kind, _, payload in found if kind == RT_ICON)
header_size, width, height, planes, bits = struct.unpack_from("<IiiHH", picture)
assert (width, height // 2, bits) == (16, 16, 8), f"icon is {width}x{height // 2}, {bits} bits"
group = next(payload for kind, _, payload in found if kind == RT_GROUP_ICON)
count = struct.unpack_from("<H", group, 4)[0]
entry_width, entry_height, colours = struct.unpack_from("<BBB", group, 6)
assert count == 1 and (entry_width, entry_height) == (16, 16), "icon group entry"

manifest = next(payload for kind, name, payload in found if kind == RT_MANIFEST and name == 1)
assert manifest == open(sys.argv[2], "rb").read(), "the compiled manifest differs from the file"
root = ET.fromstring(manifest)
ns = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3"}
identity = root.find(".//v1:dependentAssembly/v1:assemblyIdentity", ns)
assert identity is not None and identity.get("name") == "Microsoft.Windows.Common-Controls"
assert identity.get("version") == "6.0.0.0", identity.get("version")
level = root.find(".//v3:requestedExecutionLevel", ns)
assert level is not None and level.get("level") == "asInvoker", "execution level"
assert level.get("uiAccess") == "false"
own = root.find("v1:assemblyIdentity", ns)
parts = sys.argv[3].split(".")
wanted = ".".join(parts + ["0"] * (4 - len(parts)))
assert own.get("version") == wanted, f"manifest version {own.get('version')}, project {wanted}"
print("windows resources: one 16x16 8-bit icon, manifest with common controls 6 and asInvoker")
PY
