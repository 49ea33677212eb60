# Turns resource files into a C++ source that registers them by name, so the
# Linux program carries its window definition and icon inside the executable.
#   embed_resources(TARGET <lib> RESOURCES NAME=path ...)
function(embed_resources)
  cmake_parse_arguments(ER "" "TARGET" "RESOURCES" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${ER_TARGET}_embedded.cpp")
  set(deps)
  set(args)
  foreach(entry IN LISTS ER_RESOURCES)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 path)
    get_filename_component(path "${path}" ABSOLUTE)
    list(APPEND deps "${path}")
    list(APPEND args "${name}=${path}")
  endforeach()
  string(REPLACE ";" "@@" joined "${args}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DENTRIES=${joined}"
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake"
    VERBATIM
    DEPENDS ${deps} "${PROJECT_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake"
    COMMENT "Embedding resources for ${ER_TARGET}")
  target_sources(${ER_TARGET} PRIVATE "${out}")
endfunction()
