# SPDX-License-Identifier: MIT
# Copies the sample catalogue and question files (*.ini, *.txt) from SRC into DST, keeping
# every file of that name already in DST: a user's "Test.ini", question files and "Test.fix"
# are never overwritten.
#
#   cmake -DSRC=examples -DDST=folder [-DQUIET=ON] -P CopyIfAbsent.cmake
# or include() it with SRC and DST set. In an install script, QUIZ_RECORD_AS (the folder as the
# install manifest names it: DST without DESTDIR) adds the files it copied, and only those,
# never a user's file that it kept, to the manifest.
file(GLOB _quiz_samples LIST_DIRECTORIES false "${SRC}/*.ini" "${SRC}/*.txt")
foreach(_f IN LISTS _quiz_samples)
  get_filename_component(_name "${_f}" NAME)
  if(EXISTS "${DST}/${_name}")
    if(NOT QUIET)
      message(STATUS "Kept existing: ${DST}/${_name}")
    endif()
  else()
    if(NOT QUIET)
      message(STATUS "Installing: ${DST}/${_name}")
    endif()
    file(COPY "${_f}" DESTINATION "${DST}")
    if(QUIZ_RECORD_AS)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${QUIZ_RECORD_AS}/${_name}")
    endif()
  endif()
endforeach()
