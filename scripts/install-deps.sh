#!/usr/bin/env bash
# Installs the Debian packages that building Parrotine needs, plus those of
# each set named: --test (its tests), --windows (the Windows build and its
# tests under Wine), --icons (drawing the icons), --screenshot (the README's
# picture), --release (the Debian packages and the reproducibility check),
# --debian-build (building the source package and running its tests in
# minimal Debian environments).
# Installs nothing and prints nothing when all are there.
set -euo pipefail

packages=(build-essential cmake pkg-config libwxgtk3.2-dev python3 unicode-data)
lean=() # installed without their recommendations, which would be large
for set in "$@"; do
    case $set in
        --test)
            packages+=(clang clang-tidy libclang-rt-14-dev libgtk-3-dev libgtest-dev
                       libbenchmark-dev xvfb xdotool xclip x11-utils
                       python3 python3-xlib python3-gi gir1.2-gtk-3.0
                       desktop-file-utils appstream
                       binutils-mingw-w64-x86-64 git dpkg-dev debhelper lintian man-db
                       libwayland-dev libxkbcommon-dev)
            lean+=(sway wl-clipboard grim gdb) ;;
        --windows)
            packages+=(dpkg-dev xz-utils zip
                       g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 libz-mingw-w64-dev
                       googletest wine wine64 xvfb xdotool xclip x11-utils
                       python3 python3-xlib python3-gi gir1.2-gtk-3.0 nsis) ;;
        --release)
            packages+=(git dpkg-dev debhelper xz-utils)
            lean+=(diffoscope-minimal python3-debian binutils unzip xxd) ;;
        --debian-build) # with the few recommendations that the unshare modes use
            lean+=(mmdebstrap sbuild autopkgtest uidmap gpg mount libdistro-info-perl fakeroot) ;;
        --icons) packages+=(librsvg2-bin imagemagick python3) ;;
        --screenshot) packages+=(imagemagick xvfb xdotool xclip python3-xlib) ;;
        *) echo "unknown package set: $set" >&2; exit 2 ;;
    esac
done

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]; }
missing=() missing_lean=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
for package in "${lean[@]}"; do installed "$package" || missing_lean+=("$package"); done
[ $((${#missing[@]} + ${#missing_lean[@]})) -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing ${missing[*]} ${missing_lean[*]} ..."
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock (a second build running at the
# same time): wait for it instead of failing.
wait_for_lock=(-o DPkg::Lock::Timeout=900)
$sudo apt-get "${wait_for_lock[@]}" update -qq
[ ${#missing[@]} -eq 0 ] ||
    $sudo apt-get "${wait_for_lock[@]}" install -y -qq "${missing[@]}" >/dev/null
[ ${#missing_lean[@]} -eq 0 ] ||
    $sudo apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends \
        "${missing_lean[@]}" >/dev/null
