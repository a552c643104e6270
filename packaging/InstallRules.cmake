# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, and the Debian package made from it.
#
# By default a conventional installation under the prefix (GNUInstallDirs, the Debian layout):
#   lib/quiz-trainer/                  the program folder: Test with the sample catalogue
#   bin/quiz-trainer                   the launcher, a relative symbolic link to that Test
#   bin/quiz-check, bin/quiz-convert   the checker and the converter for authors
#   bin/quiz-editor                    the editor for authors
#   bin/quiz-print                     the paper test for authors
#   share/doc/quiz-trainer/            the authors' guide, copyright, changelog
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/man/
# Everything goes through install() rules, so install_manifest.txt lists every file written.
#
# The component "portable" (left out of a plain install) is a portable program folder: Test,
# its icon and quiz-trainer-desktop-entry at the prefix, and the sample catalogue added only
# where the folder has no file of that name, so a user's Test.ini, question files and
# Test.fix are never overwritten:
#   cmake --install build --component portable --prefix FOLDER
#
# `cpack -G DEB` in the build folder packages the conventional layout under /usr.

include(GNUInstallDirs)
# The guide and copyright under the package's name, as Debian has them, unless the folder was
# chosen (-DCMAKE_INSTALL_DOCDIR=...): GNUInstallDirs would name it after the project.
get_property(_docdir CACHE CMAKE_INSTALL_DOCDIR PROPERTY VALUE)
if(NOT _docdir)
  set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quiz-trainer)
endif()

set(QUIZ_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(QUIZ_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(QUIZ_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/quiz-trainer)
set(QUIZ_METAINFO_ID org.example.QuizTrainer)
file(GLOB QUIZ_SAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.ini ${PROJECT_SOURCE_DIR}/examples/*.txt)

# A relative prefix (cmake --install build --prefix FOLDER) is taken from the working
# directory, as file(INSTALL) takes it; made absolute first, the portable folder's own step
# below copies into the same folder and records the same names.
install(CODE "
  if(NOT IS_ABSOLUTE \"\${CMAKE_INSTALL_PREFIX}\")
    get_filename_component(CMAKE_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  endif()
" ALL_COMPONENTS)

# --- The conventional installation -------------------------------------------------------

install(TARGETS Test RUNTIME DESTINATION ${QUIZ_PROGRAM_DIR})
install(FILES ${QUIZ_SAMPLES} DESTINATION ${QUIZ_PROGRAM_DIR})

# The launcher on the PATH: a link relative to the prefix, so the same link serves any
# prefix and DESTDIR (and the package). Test finds its folder through /proc/self/exe.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${QUIZ_PROGRAM_DIR}")
  set(_launcher_target ${CMAKE_INSTALL_FULL_LIBDIR}/quiz-trainer/Test)
else()
  file(RELATIVE_PATH _launcher_target /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QUIZ_PROGRAM_DIR}/Test)
endif()
file(MAKE_DIRECTORY ${QUIZ_PACKAGING_OUT}/bin)
file(CREATE_LINK ${_launcher_target} ${QUIZ_PACKAGING_OUT}/bin/quiz-trainer SYMBOLIC)
install(PROGRAMS ${QUIZ_PACKAGING_OUT}/bin/quiz-trainer DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET quiz-check)
  install(TARGETS quiz-check quiz-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The paper test beside them; it lays its sheets out in Liberation Sans (fonts-liberation).
if(TARGET quiz-print)
  install(TARGETS quiz-print RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${QUIZ_PACKAGING}/quiz-trainer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUIZ_PACKAGING}/quiz-trainer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size IN LISTS QUIZ_ICON_SIZES)
  install(FILES ${QUIZ_PACKAGING}/icons/quiz-trainer-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME quiz-trainer.png)
endforeach()
install(FILES ${QUIZ_PACKAGING}/${QUIZ_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog compressed as Debian keeps them (gzip -n: no name or time
# inside, so a rebuild gives the same bytes).
set(_compressed)
function(quiz_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  set(_compressed ${_compressed} ${output} PARENT_SCOPE)
endfunction()
foreach(_page quiz-trainer.1 quiz-check.1 quiz-convert.1 quiz-print.1)
  quiz_gzip(${PROJECT_SOURCE_DIR}/docs/man/${_page} ${QUIZ_PACKAGING_OUT}/man/${_page}.gz)
  quiz_gzip(${PROJECT_SOURCE_DIR}/docs/man/cs/${_page} ${QUIZ_PACKAGING_OUT}/man/cs/${_page}.gz)
  install(FILES ${QUIZ_PACKAGING_OUT}/man/${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${QUIZ_PACKAGING_OUT}/man/cs/${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man1)
endforeach()
quiz_gzip(${QUIZ_PACKAGING}/changelog ${QUIZ_PACKAGING_OUT}/changelog.gz)
file(MAKE_DIRECTORY ${QUIZ_PACKAGING_OUT}/man/cs)
add_custom_target(quiz_compressed_docs ALL DEPENDS ${_compressed})

install(FILES ${PROJECT_SOURCE_DIR}/docs/PRO-AUTORY.md ${QUIZ_PACKAGING}/copyright ${QUIZ_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The authors' editor ------------------------------------------------------------------

# quiz-editor on the PATH beside the checker, with its menu entry ("Editor testů"), its icon in
# the icon theme and its manual pages; in the conventional layout and the package only.
if(TARGET quiz-editor)
  install(TARGETS quiz-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUIZ_PACKAGING}/quiz-editor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUIZ_PACKAGING}/quiz-editor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(_size IN LISTS QUIZ_ICON_SIZES)
    install(FILES ${QUIZ_PACKAGING}/icons/quiz-editor-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME quiz-editor.png)
  endforeach()
  set(_compressed)
  quiz_gzip(${PROJECT_SOURCE_DIR}/docs/man/quiz-editor.1 ${QUIZ_PACKAGING_OUT}/man/quiz-editor.1.gz)
  quiz_gzip(${PROJECT_SOURCE_DIR}/docs/man/cs/quiz-editor.1 ${QUIZ_PACKAGING_OUT}/man/cs/quiz-editor.1.gz)
  add_custom_target(quiz_editor_compressed_docs ALL DEPENDS ${_compressed})
  install(FILES ${QUIZ_PACKAGING_OUT}/man/quiz-editor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${QUIZ_PACKAGING_OUT}/man/cs/quiz-editor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man1)
endif()

# --- The portable program folder -----------------------------------------------------------

# The menu entry writer carries the entry's names and comments from the conventional entry.
file(READ ${QUIZ_PACKAGING}/quiz-trainer.desktop _entry)
string(REGEX REPLACE "\n(Exec|Icon)=[^\n]*" "" QUIZ_ENTRY_COMMON "${_entry}")
string(STRIP "${QUIZ_ENTRY_COMMON}" QUIZ_ENTRY_COMMON)
configure_file(${QUIZ_PACKAGING}/quiz-trainer-desktop-entry.in ${QUIZ_PACKAGING_OUT}/quiz-trainer-desktop-entry @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The prefix itself is the folder (the manifest lists these as FOLDER/./Test and so on).
set(_folder .)
install(TARGETS Test RUNTIME DESTINATION ${_folder} COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${QUIZ_PACKAGING}/quiz-trainer.svg DESTINATION ${_folder} COMPONENT portable EXCLUDE_FROM_ALL)
install(PROGRAMS ${QUIZ_PACKAGING_OUT}/quiz-trainer-desktop-entry DESTINATION ${_folder}
        COMPONENT portable EXCLUDE_FROM_ALL)
# The sample catalogue beside Test, never over a user's file; the files copied (and only
# those) go into the install manifest.
install(CODE "
  set(SRC \"${PROJECT_SOURCE_DIR}/examples\")
  set(DST \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(QUIZ_RECORD_AS \"\${CMAKE_INSTALL_PREFIX}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/CopyIfAbsent.cmake\")
" COMPONENT portable EXCLUDE_FROM_ALL)

# --- The Debian package --------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiz-trainer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quiz trainer maintainers <quiz-trainer@example.org>")
set(CPACK_PACKAGE_VENDOR "The quiz-trainer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiple-choice trainer for schools, with a Czech window")
set(CPACK_PACKAGE_DESCRIPTION "\
Test is a small trainer for multiple-choice questions with a Czech user
interface. An author writes questions in plain text files, each with its right
answer and up to four wrong ones, and names the tests in a catalogue. A test
asks the questions in order and ends with a score. A learning run draws them at
random until each has been answered right, and keeps the questions that gave
trouble for another round.

The package holds the trainer (started as quiz-trainer) with a sample
catalogue, the checker quiz-check and the converter quiz-convert for authors
(GIFT, Moodle XML, Aiken and CSV question banks in and out), quiz-print, which
lays a test out on paper (PDF or ODT, with variants and an answer key), the
authors' editor quiz-editor, and the authors' guide in Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt, QuaZip and C++ libraries from dpkg-shlibdeps (packaging/CPackChecks.cmake stops cpack where
# it is missing), Qt Print Support (libqt6printsupport6) among them for the editor's printing;
# what it cannot see: the fonts the layout is measured with, and the font that
# quiz-print embeds in its PDFs (both Liberation). QuaZip, which reads the converter's archives
# and packs quiz-print's ODT, is a shared library that dpkg-shlibdeps finds. Qt's X11 platform
# plugin comes with libqt6gui6; the Wayland one with qt6-wayland, recommended so that the
# program runs natively in a Wayland session (without it, Qt falls back to X11 through Xwayland).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_PROJECT_CONFIG_FILE ${QUIZ_PACKAGING}/CPackChecks.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
