# Read by cpack before each package it makes.

# The times inside the packages are the time of the commit they are built
# from (outside a git checkout, the release date), unless SOURCE_DATE_EPOCH
# is given: then two builds of one commit give the same bytes wherever and
# whenever they are made.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C "${CPACK_TARVELON_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _failed ERROR_QUIET)
  if(_failed OR NOT _epoch MATCHES "^[0-9]+$")
    set(_epoch "${CPACK_TARVELON_RELEASE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${_epoch}")
endif()

# The installer is a program beside the zip: its name says which is which.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
