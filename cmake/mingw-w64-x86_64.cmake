# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers.
# The posix thread model is the one whose C++ runtime has std::thread and
# std::mutex; linking it statically keeps its thread library out of the
# program's imports.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_AR ${MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# The toolkit's cross-built prefix, which scripts/build-windows.sh names in
# the environment on the first configuration; its wx-config describes it.
if(NOT PARROTINE_WINDOWS_TOOLKIT)
    set(PARROTINE_WINDOWS_TOOLKIT "$ENV{PARROTINE_WINDOWS_TOOLKIT}")
endif()
set(PARROTINE_WINDOWS_TOOLKIT "${PARROTINE_WINDOWS_TOOLKIT}" CACHE PATH
    "The static wxMSW build with its image libraries")
set(wxWidgets_CONFIG_EXECUTABLE ${PARROTINE_WINDOWS_TOOLKIT}/bin/wx-config CACHE FILEPATH "")

# Libraries and headers come from the MinGW sysroot and the toolkit's
# prefix; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${PARROTINE_WINDOWS_TOOLKIT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs link the C and C++ runtimes and the thread library statically, so
# they need no DLL beside them that Windows lacks. They carry no link time
# stamp, so the same sources give the same program file.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Nor do they carry the folders they were built in: the source and build
# folders and the toolkit's prefix are mapped to fixed names wherever the
# compiler writes a path (__FILE__ in assertions, debug information).
# The build folder may lie inside the source folder; the compiler tries the
# last map given first.
set(CMAKE_C_FLAGS_INIT "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
if(PARROTINE_WINDOWS_TOOLKIT)
    string(APPEND CMAKE_C_FLAGS_INIT " -ffile-prefix-map=${PARROTINE_WINDOWS_TOOLKIT}=toolkit")
endif()
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
