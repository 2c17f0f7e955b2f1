# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DCP_WINDOWS_DEPS=DIR
# The -posix compilers carry std::thread and std::mutex. Every executable is linked with
# -static, so libgcc, libstdc++ and winpthread are inside it and it imports nothing but
# Windows' own DLLs. CP_WINDOWS_DEPS is the prefix where tools/windows/build-deps.sh installed
# the static libpng, libjpeg-turbo, GoogleTest and stb_image; zlib comes from
# libz-mingw-w64-dev.
# Test programs run under Wine (tools/windows/wine-run.sh) in a Wine prefix inside the build
# folder, which the first test run makes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CP_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CP_MINGW_TRIPLE}-windres)
# The compilers' names end in -posix, which CMake does not take for a version suffix: name the
# binutils that go with them.
set(CMAKE_AR ${CP_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${CP_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Archive indexer")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Headers and libraries for Windows only, never the host's; programs (nasm, the generators) are
# the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${CP_MINGW_TRIPLE} ${CP_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# MinGW's zlib comes as a DLL and as a static library: take the static one.
set(ZLIB_USE_STATIC_LIBS ON)
# pkg-config finds Windows packages only, never the host's. The compiler checks read this file
# again in the same process, and must see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CP_WINDOWS_DEPS)
set(ENV{PKG_CONFIG_LIBDIR} "${CP_WINDOWS_DEPS}/lib/pkgconfig:/usr/${CP_MINGW_TRIPLE}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

get_filename_component(CP_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CP_SOURCE_ROOT}/tools/windows/wine-run.sh;${CMAKE_BINARY_DIR}/wine-prefix")
