# Warnings that every target of ours is built with; cp_warnings(target) applies them.
option(CP_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(cp_warnings target)
  # Designated initializers leave members at their defaults on purpose.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual -Wno-missing-field-initializers)
  if(CP_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
