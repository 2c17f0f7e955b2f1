# Every compile goes through ccache where the machine has it, for every compiler alike (gcc,
# clang, MinGW-w64, emcc): a build folder or a clone that the machine has built before compiles
# again only what changed. Paths under the source tree are hashed relative to it and the
# working folder not at all, so that another clone of the same sources finds them cached.
option(CP_COMPILER_CACHE "Compile through ccache when it is installed" ON)
find_program(CP_CCACHE ccache)
if(CP_COMPILER_CACHE AND CP_CCACHE)
  foreach(language C CXX)
    # Toolchain files may put an environment before the compiler (emscripten's); ccache goes
    # after it, so that the compiler sees it too.
    set(CMAKE_${language}_COMPILER_LAUNCHER
        ${CMAKE_${language}_COMPILER_LAUNCHER} env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
        CCACHE_NOHASHDIR=1 ${CP_CCACHE})
  endforeach()
endif()
