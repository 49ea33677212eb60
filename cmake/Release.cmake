# The release's date in the forms the packages need, and the file times of
# the packages.
#   TARVELON_RELEASE_EPOCH         midnight UTC of TARVELON_RELEASE_DATE
#   TARVELON_RELEASE_DATE_RFC2822  the same as a Debian change log writes it
# cpack reads cmake/CPackProject.cmake before it packs (see there).
if(NOT TARVELON_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "TARVELON_RELEASE_DATE is not YYYY-MM-DD: ${TARVELON_RELEASE_DATE}")
endif()
# Days since 1970-01-01 of a civil date, counting years from March so that the
# leap day comes last.
set(_year "${CMAKE_MATCH_1}")
set(_month "${CMAKE_MATCH_2}")
set(_day "${CMAKE_MATCH_3}")
string(REGEX REPLACE "^0" "" _month "${_month}")
string(REGEX REPLACE "^0" "" _day "${_day}")
if(_month LESS_EQUAL 2)
  math(EXPR _year "${_year} - 1")
  math(EXPR _month "${_month} + 9")
else()
  math(EXPR _month "${_month} - 3")
endif()
math(EXPR _era "${_year} / 400")
math(EXPR _yoe "${_year} - ${_era} * 400")
math(EXPR _doy "(153 * ${_month} + 2) / 5 + ${_day} - 1")
math(EXPR _doe "${_yoe} * 365 + ${_yoe} / 4 - ${_yoe} / 100 + ${_doy}")
math(EXPR TARVELON_RELEASE_EPOCH "(${_era} * 146097 + ${_doe} - 719468) * 86400")

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set.
# Put back as it was, and left unset where it was: an empty one, which the
# compilers' checks that follow would see, is an error to clang 16 and later.
set(_saved_defined FALSE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_saved_defined TRUE)
endif()
set(_saved "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${TARVELON_RELEASE_EPOCH}")
string(TIMESTAMP TARVELON_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP _check "%Y-%m-%d" UTC)
if(_saved_defined)
  set(ENV{SOURCE_DATE_EPOCH} "${_saved}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
if(NOT _check STREQUAL TARVELON_RELEASE_DATE)
  message(FATAL_ERROR "release date ${TARVELON_RELEASE_DATE} came out as ${_check}")
endif()

set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake")
set(CPACK_TARVELON_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_TARVELON_RELEASE_EPOCH "${TARVELON_RELEASE_EPOCH}")
set(CPACK_PACKAGE_NAME tarvelon)
set(CPACK_PACKAGE_VENDOR "Tarvelon developers")
set(CPACK_PACKAGE_CONTACT "${TARVELON_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
