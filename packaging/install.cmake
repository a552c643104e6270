# Runs at install time. Completes a portable program folder in the install prefix: the
# sample catalogue and question files are added only where the folder has none of that
# name (a user's "Test.ini", question files and "Test.fix" are never overwritten), and a
# desktop entry pointing at the folder is written, in the folder and in the desktop's
# application menu.
#
# Inputs: QUIZ_EXAMPLES (folder with the sample files), QUIZ_COPY_IF_ABSENT (the copy
# script), QUIZ_DESKTOP_IN (template),
# CMAKE_INSTALL_PREFIX. The menu folder is $QUIZ_DESKTOP_DIR when set, else
# $XDG_DATA_HOME/applications, else ~/.local/share/applications.

set(_folder "${CMAKE_INSTALL_PREFIX}")
set(SRC "${QUIZ_EXAMPLES}")
set(DST "${_folder}")
include("${QUIZ_COPY_IF_ABSENT}")

file(READ "${QUIZ_DESKTOP_IN}" _entry)
string(REPLACE "@FOLDER@" "${_folder}" _entry "${_entry}")
file(WRITE "${_folder}/quiz-trainer.desktop" "${_entry}")

if(DEFINED ENV{QUIZ_DESKTOP_DIR})
  set(_menu "$ENV{QUIZ_DESKTOP_DIR}")
elseif(DEFINED ENV{XDG_DATA_HOME})
  set(_menu "$ENV{XDG_DATA_HOME}/applications")
else()
  set(_menu "$ENV{HOME}/.local/share/applications")
endif()
if(_menu)
  file(MAKE_DIRECTORY "${_menu}")
  file(WRITE "${_menu}/quiz-trainer.desktop" "${_entry}")
  message(STATUS "Desktop entry: ${_menu}/quiz-trainer.desktop")
endif()
