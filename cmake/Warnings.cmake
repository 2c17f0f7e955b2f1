# Warnings that every target of ours is built with; cp_warnings(target) applies them.
option(CP_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(cp_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual)
  if(CP_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
