# Cross build for WebAssembly with Debian's emscripten:
#   cmake -S . -B build/web -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake -DCP_WEB_DEPS=DIR
# emscripten's own platform file does the rest: emcc and em++, static libraries only,
# executables as a .js loader beside a .wasm module, node as the emulator that ctest and the
# build's generators run them with. CP_WEB_DEPS is the prefix where tools/web/build-deps.sh
# installed zlib, libpng, libjpeg-turbo, GoogleTest and stb_image for WebAssembly; emscripten's
# ports of them would be downloaded, and are never used.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE CP_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include("${CP_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# The core reports a refused picture by throwing: C++ exceptions on (emscripten turns them off
# unless asked).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# Every program is a node program unless it says otherwise: the tests, the build's generators
# and the configure checks that run what they compile (try_run) all run under node. They reach
# the real file system through node's, exit with main's code, and compile their module before
# main runs (the asynchronous way takes node's fetch, which cannot read a file path). A module
# for the browser overrides these with its own -s settings, which win when they come later.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0")

# emcc runs with two settings of its environment:
# - Its cache is frozen: the system libraries are the ones Debian's package ships prebuilt, and
#   nothing is built into the cache or downloaded into it (emscripten's ports come from the
#   internet; a frozen cache refuses them).
# - Debian's emscripten runs its JavaScript tools with node and finds their modules (acorn) in
#   Debian's node folder, which a node from elsewhere does not search.
set(CP_EMCC_ENVIRONMENT env EM_FROZEN_CACHE=1 NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${CP_EMCC_ENVIRONMENT})
set(CMAKE_CXX_COMPILER_LAUNCHER ${CP_EMCC_ENVIRONMENT})
set(CMAKE_C_LINKER_LAUNCHER ${CP_EMCC_ENVIRONMENT})
set(CMAKE_CXX_LINKER_LAUNCHER ${CP_EMCC_ENVIRONMENT})

# Headers and libraries for WebAssembly only, never the host's. The compiler checks read this
# file again in the same process, and must see the same prefix.
list(APPEND CMAKE_FIND_ROOT_PATH ${CP_WEB_DEPS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CP_WEB_DEPS)
set(ENV{PKG_CONFIG_LIBDIR} "${CP_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
