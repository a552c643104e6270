# SPDX-License-Identifier: MIT
# Read by cpack before it makes a package. A Debian package declares the Qt and C++ libraries
# it links through dpkg-shlibdeps (package dpkg-dev); without that tool CPack would make a
# package that declares none of them, which installs and then fails to start. Stop instead.
if(CPACK_GENERATOR STREQUAL "DEB")
  cmake_policy(SET CMP0109 NEW) # a program is what may be run, not any file of that name
  find_program(QUIZ_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT QUIZ_DPKG_SHLIBDEPS)
    message(FATAL_ERROR
      "cpack -G DEB needs dpkg-shlibdeps, from the package dpkg-dev, to declare the libraries "
      "the program needs. Install it (sudo apt-get install dpkg-dev, or run bash scripts/run.sh "
      "or bash scripts/test.sh, which install it) and run cpack again.")
  endif()
endif()
