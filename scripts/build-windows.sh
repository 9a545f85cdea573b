#!/usr/bin/env bash
# Builds Parrotine for 64-bit Windows on Debian 12 and packs the release zip
# and installer.
#
#   scripts/build-windows.sh [--toolkit-only] [extra CMake options...]
#
# Cross-builds libpng, libjpeg-turbo and a static wxMSW from Debian's own
# sources (zlib is Debian's libz-mingw-w64-dev), with MinGW-w64, into a cache
# outside the checkout (PARROTINE_CACHE, /var/cache/parrotine by default)
# keyed by the source versions and the options, so a second run reuses them.
# Then builds this project with cmake/mingw-w64-x86_64.cmake into
# build-windows/ (PARROTINE_WINDOWS_BUILD names another folder) and writes
# parrotine-<version>-windows-x64.zip and parrotine-<version>-windows-x64-setup.exe
# there, the installer made with NSIS from resources/parrotine.nsi.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${PARROTINE_WINDOWS_BUILD:-$root/build-windows}
cache=${PARROTINE_CACHE:-/var/cache/parrotine}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/parrotine
    mkdir -p "$cache"
fi
triplet=x86_64-w64-mingw32
jobs=${PARROTINE_JOBS:-2}
toolkit_only=false
if [ "${1:-}" = --toolkit-only ]; then toolkit_only=true; shift; fi

"$root/scripts/install-deps.sh" --windows

# Changing how the libraries are built changes this, and so the cache key.
recipe_version=3

# The libraries' own build systems take the compilers from the environment.
library_flags=-O2
library_environment=(CC=$triplet-gcc-posix CXX=$triplet-g++-posix
    AR=$triplet-gcc-ar-posix RANLIB=$triplet-gcc-ranlib-posix
    CFLAGS=$library_flags CXXFLAGS=$library_flags)

# The toolkit keeps only what Parrotine uses: the core and base libraries
# with the PNG, JPEG, GIF and XPM image handlers.
wx_options=(--host=$triplet --with-msw --disable-shared --enable-unicode
    --disable-debug_info --disable-html --disable-xrc --disable-aui
    --disable-stc --disable-richtext --disable-propgrid --disable-ribbon
    --disable-webview --disable-mediactrl --disable-svg --disable-webrequest
    --without-opengl --without-libtiff --without-liblzma --without-expat
    --with-zlib=sys --with-libpng=sys --with-libjpeg=sys)

# Debian's source packages come through a private apt configuration whose
# deb-src entries mirror the machine's deb entries; the machine's own apt
# configuration is left as it is.
apt_dir=$cache/apt
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
             -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o APT::Sandbox::User=root -qq)
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -print -quit 2>/dev/null)" ]; then
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : > "$apt_dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
    fi
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$file" > "$apt_dir/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" \
            > "$apt_dir/sources.list.d/$(basename "$file")"
    done
    apt-get "${apt_options[@]}" update
fi

# The versions of a source package the archive offers, newest first.
source_versions() {
    apt-cache "${apt_options[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -u -r -V
}

# Unpacks a source package into the current folder: the newest version that
# can be downloaded, since a mirror may lag behind its index.
fetch_source() { # package
    local version
    for version in $(source_versions "$1"); do
        if apt-get "${apt_options[@]}" source "$1=$version" >/dev/null 2>&1; then
            echo "$1 $version" >> "$prefix/SOURCES"
            return 0
        fi
        rm -rf ./"$1"[-_]*
    done
    echo "Could not download any version of the source package $1" >&2
    return 1
}

packages=(libpng1.6 libjpeg-turbo wxwidgets3.2)
key=$(for package in "${packages[@]}"; do echo "$package" $(source_versions "$package"); done
      printf '%s\n' "$recipe_version" "$(dpkg-query -W -f='${Version}' libz-mingw-w64-dev)" \
          "$($triplet-g++-posix --version | head -n 1)" "${wx_options[*]}" "$library_flags")
key=$(echo "$key" | sha256sum | cut -c1-12)
wx_upstream=$(source_versions wxwidgets3.2 | head -n 1 | sed 's/^[0-9]*://; s/[+-].*//')
prefix=$cache/wxmsw-$wx_upstream-$key
export PARROTINE_WINDOWS_TOOLKIT=$prefix

# configure writes the install prefix, this cache's folder, into the
# toolkit's setup.h, and wxWidgets compiles it into wxGetInstallPrefix(),
# which nothing Parrotine uses on Windows reads. The folder depends on the
# machine and the user, so the toolkit gets configure's own default prefix
# instead, and the release the same bytes wherever its cache lies.
keep_cache_folder_out_of_toolkit() {
    local setup_h
    setup_h=$(echo lib/wx/include/*/wx/setup.h)
    if ! grep -q '^#define wxINSTALL_PREFIX ' "$setup_h"; then
        echo "$setup_h defines no wxINSTALL_PREFIX" >&2
        return 1
    fi
    sed -i 's|^#define wxINSTALL_PREFIX .*|#define wxINSTALL_PREFIX "/usr/local"|' "$setup_h"
}

build_libraries() {
    export "${library_environment[@]}"
    local work=$prefix.work
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    cd "$work"

    echo "Fetching the sources of libpng, libjpeg-turbo and wxWidgets ..."
    local package
    for package in "${packages[@]}"; do fetch_source "$package"; done

    # wxWidgets writes the compiler's __DATE__ and __TIME__ into its version
    # text, and libjpeg-turbo the day of the build into its own. Both take
    # the date of the wxWidgets source package instead, so a toolkit built
    # on another day or machine gives Parrotine the same bytes.
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l wxwidgets3.2-*/debian/changelog -S Timestamp)
    export SOURCE_DATE_EPOCH

    # zlib is Debian's libz-mingw-w64-dev, already in the MinGW sysroot.
    echo "Building libpng ..."
    (cd libpng1.6-*/ &&
     ./configure -q --host=$triplet --prefix="$prefix" --disable-shared --enable-static \
         >/dev/null &&
     nice make -s -j"$jobs" >/dev/null &&
     make -s install >/dev/null 2>"$work/libpng-install.log") # its install script traces itself

    echo "Building libjpeg-turbo ..."
    cmake -S libjpeg-turbo-*/ -B jpeg-build -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
        -DWITH_JAVA=OFF >/dev/null
    nice cmake --build jpeg-build -j"$jobs" >/dev/null
    cmake --install jpeg-build >/dev/null

    echo "Building wxMSW $wx_upstream (the longest step) ..."
    mkdir wx-build
    (cd wx-build &&
     ../wxwidgets3.2-*/configure -q --prefix="$prefix" "${wx_options[@]}" \
         CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
         PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" >/dev/null &&
     keep_cache_folder_out_of_toolkit &&
     nice make -s -j"$jobs" >/dev/null && make -s install >/dev/null)

    cd /
    rm -rf "$work"
    touch "$prefix/.complete"
}

if [ -f "$prefix/.complete" ]; then
    echo "Reusing the toolkit built in $prefix"
else
    started=$(date +%s)
    (build_libraries)
    echo "Built the toolkit in $prefix in $(( ($(date +%s) - started) / 60 )) minutes"
fi
$toolkit_only && exit 0

# The toolkit's own catalogues for Parrotine's languages, compiled from the
# locale/*.po of the same wxWidgets source package, into a cache folder of
# their own: the toolkit's recipe and key stay as they are. Where the source
# names a language with its country (ko_KR), that catalogue serves it.
wx_version=$(sed -n 's/^wxwidgets3.2 //p' "$prefix/SOURCES")
toolkit_catalogues=$cache/wxstd-catalogues-$(echo "$wx_version" | tr ':~+' '___')
languages=$(grep -v '^#' "$root/po/LINGUAS")
if [ ! -f "$toolkit_catalogues/.complete" ] ||
       [ "$(cat "$toolkit_catalogues/.complete")" != "$(echo $languages)" ]; then
    echo "Compiling the toolkit's catalogues from wxwidgets3.2 $wx_version ..."
    (work=$toolkit_catalogues.work
     rm -rf "$work" "$toolkit_catalogues"
     mkdir -p "$work" "$toolkit_catalogues"
     cd "$work"
     apt-get "${apt_options[@]}" source "wxwidgets3.2=$wx_version" >/dev/null 2>&1
     for language in $languages; do
         for po in wxwidgets3.2-*/locale/"$language".po wxwidgets3.2-*/locale/"$language"_*.po; do
             if [ -f "$po" ]; then
                 msgfmt -o "$toolkit_catalogues/$language.mo" "$po"
                 break
             fi
         done
     done
     cd /
     rm -rf "$work"
     echo $languages >"$toolkit_catalogues/.complete")
fi

echo "Building Parrotine for Windows in $build ..."
mkdir -p "$build"
log=$build/build.log
if ! { cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
           -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
           -DPARROTINE_WINDOWS_TOOLKIT="$prefix" -DPARROTINE_TOOLKIT_CATALOGUES="$toolkit_catalogues" \
           -DPARROTINE_BENCHMARKS=ON "$@" &&
       nice cmake --build "$build" --parallel "$jobs"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Build failed; the log above is also in $log" >&2
    exit 1
fi
# The release files: the program, its window icon beside it (it is looked
# for in the working folder), the licences and a short read-me, with Windows
# line ends for the text files; packed once as a zip and once as an
# installer. Every time in them is the last commit's, and the zip lists its
# members in a fixed order, so the same commit gives the same bytes.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
archive=$build/parrotine-$version-windows-x64.zip
installer=$build/parrotine-$version-windows-x64-setup.exe
stage=$build/release
rm -rf "$stage" "$archive" "$installer"
mkdir -p "$stage"
cp "$build/bin/parrotine.exe" "$root/resources/trigram.ico" "$stage/"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE"
sed 's/$/\r/' "$root/resources/THIRD-PARTY-NOTICES.txt" >"$stage/THIRD-PARTY-NOTICES.txt"
sed 's/$/\r/' >"$stage/README.txt" <<README
Parrotine $version for 64-bit Windows

Parrotine writes random text that imitates a sample. Paste, type or drop a
passage into its window, pick how many words you want (0 to 2000) and press
Generate: Parrotine learns how often each printable character followed each
pair of characters in your sample and draws new text one character at a time
from those counts. The same sample and word count give the same sequence of
outputs in every run.

parrotine-$version-windows-x64-setup.exe installs it for everyone on the
computer into Program Files\\Parrotine, with a Start-menu shortcut, and
is removed from the system's list of installed programs. Or unpack
parrotine-$version-windows-x64.zip into a folder of its own and open
parrotine.exe there. It needs nothing else installed. It looks for its
window icon, trigram.ico, in the folder it is started from, so keep the two
together; without it the program says so and opens anyway.

Parrotine keeps no settings, writes no files and uses no network.
The licence is in LICENSE; THIRD-PARTY-NOTICES.txt holds the licences of
the libraries built into parrotine.exe.
README
chmod 0644 "$stage"/*
chmod 0755 "$stage/parrotine.exe"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
(cd "$stage" && LC_ALL=C ls | TZ=UTC zip -q -X "$archive" -@)
if ! makensis -WX -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$installer" \
        "$root/resources/parrotine.nsi" >"$build/installer.log" 2>&1; then
    cat "$build/installer.log" >&2
    exit 1
fi
for file in "$archive" "$installer"; do
    echo "Wrote $file ($(stat -c %s "$file") bytes)"
done
echo "parrotine.exe is $(stat -c %s "$stage/parrotine.exe") bytes"
