# CP_SANITIZE=ON builds everything with the address and undefined-behaviour sanitizers;
# the test build uses it so that an out-of-bounds read fails a test instead of passing silently.
option(CP_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
# CP_SANITIZE_THREAD=ON builds everything with the thread sanitizer, which cannot be combined
# with the address sanitizer: a build of its own runs the threaded plain tests (the picture
# pipeline, the animation encoder) so that a data race fails them.
option(CP_SANITIZE_THREAD "Build with the thread sanitizer" OFF)

if(CP_SANITIZE_THREAD AND (CP_SANITIZE OR CP_BUILD_FUZZERS))
  message(FATAL_ERROR "CP_SANITIZE_THREAD excludes CP_SANITIZE and CP_BUILD_FUZZERS")
endif()

if(CP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CP_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build instruments every library that a fuzz target links, so that coverage guides
# the fuzzer through the decoders and the sanitizers catch what it finds.
if(CP_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
