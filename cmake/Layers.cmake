# The layers of the program are libraries, and a layer's headers are reachable only from the
# targets that link it: the source tree is never an include root. cp_expose_headers(target
# FOLDER...) links every header of each folder (not of its subfolders) one by one into an
# include root of the target's own in the build tree, under its path in the source tree, so
# "core/model/value.h" is found by whoever links cp_model and by nobody else. An include against
# the layers therefore fails to compile; tools/check-layers.sh states the same rules for review.
function(cp_expose_headers target)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  foreach(folder ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
         "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    foreach(header ${headers})
      get_filename_component(dir "${root}/${header}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${header}" "${root}/${header}" SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
