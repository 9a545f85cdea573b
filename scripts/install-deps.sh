#!/usr/bin/env bash
# Installs the Debian packages that building Parrotine needs; with --test, also
# those its tests need. Installs nothing and prints nothing when all are there.
set -euo pipefail

packages=(build-essential cmake pkg-config libwxgtk3.2-dev)
if [ "${1:-}" = --test ]; then
    packages+=(clang libclang-rt-14-dev libgtk-3-dev libgtest-dev libbenchmark-dev
               xvfb xdotool xclip x11-utils
               python3 python3-xlib desktop-file-utils appstream binutils-mingw-w64-x86-64)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing ${missing[*]} ..."
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}" >/dev/null
