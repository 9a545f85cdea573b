#!/usr/bin/env bash
# Installs the Debian packages that building Parrotine needs, plus those of
# each set named: --test (its tests), --windows (the Windows build and its
# tests under Wine), --icons (drawing the icons), --screenshot (the README's
# picture), --release (the Debian packages and the reproducibility check),
# --debian-build (building the source package and running its tests in
# minimal Debian environments). --test also generates the locales the tests
# run the program under.
# Installs nothing and prints nothing when all are there.
set -euo pipefail

packages=(build-essential cmake pkg-config libwxgtk3.2-dev python3 unicode-data gettext)
lean=() # installed without their recommendations, which would be large
locales=() # generated after the packages, as name:input:charmap
for set in "$@"; do
    case $set in
        --test)
            packages+=(clang clang-tidy libclang-rt-14-dev libgtk-3-dev libgtest-dev
                       libbenchmark-dev xvfb xdotool xclip x11-utils
                       python3 python3-xlib python3-gi gir1.2-gtk-3.0
                       desktop-file-utils appstream
                       binutils-mingw-w64-x86-64 git dpkg-dev debhelper lintian man-db
                       libwayland-dev libxkbcommon-dev locales wx3.2-i18n)
            lean+=(sway wl-clipboard grim gdb valgrind)
            # The real programs the real_drop journeys drag from, and what
            # they need there: xtrace (Parrotine's XDND answers on X11), a
            # D-Bus session bus of the journey's own, Thunar's settings
            # daemon, and the accessibility bus and its Python bindings,
            # through which Thunar tells where its files are.
            lean+=(mousepad firefox-esr chromium thunar xfconf xtrace dbus-daemon
                   at-spi2-core gir1.2-atspi-2.0)
            # Every language Parrotine has a catalogue of, a Turkish one for
            # its dotless i, and an 8-bit one.
            locales+=(de_DE.UTF-8:de_DE:UTF-8 es_ES.UTF-8:es_ES:UTF-8 fr_FR.UTF-8:fr_FR:UTF-8
                      it_IT.UTF-8:it_IT:UTF-8 pl_PL.UTF-8:pl_PL:UTF-8 pt_BR.UTF-8:pt_BR:UTF-8
                      ru_RU.UTF-8:ru_RU:UTF-8 uk_UA.UTF-8:uk_UA:UTF-8 tr_TR.UTF-8:tr_TR:UTF-8
                      ja_JP.UTF-8:ja_JP:UTF-8 ko_KR.UTF-8:ko_KR:UTF-8 zh_CN.UTF-8:zh_CN:UTF-8
                      ar_EG.UTF-8:ar_EG:UTF-8 de_DE.ISO-8859-1:de_DE:ISO-8859-1) ;;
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
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ $((${#missing[@]} + ${#missing_lean[@]})) -ne 0 ]; then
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
fi

# localedef adds each locale to the system's archive, beside those there.
have_locales=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d -- '-')
for entry in ${locales[@]+"${locales[@]}"}; do
    IFS=: read -r name input charmap <<<"$entry"
    canonical=$(printf '%s' "$name" | tr 'A-Z' 'a-z' | tr -d -- '-')
    grep -qxF "$canonical" <<<"$have_locales" && continue
    echo "Generating the locale $name ..."
    $sudo localedef -i "$input" -f "$charmap" "$name"
done
