# lupdate over all of src/ into the editor's catalogues, in one of two modes:
#
#   cmake -DMODE=update -DLUPDATE=<lupdate> -DSOURCE_DIR=<root> "-DCATALOGUES=<ts;...>"
#         -P KestrixLupdate.cmake
#     refreshes the catalogues in place: new texts come in unfinished, texts
#     no longer in the sources are dropped.
#   cmake -DMODE=check -DWORK_DIR=<dir> ... -P KestrixLupdate.cmake
#     runs the same lupdate into copies in WORK_DIR and fails when a copy
#     differs from its catalogue (a text of the sources missing, or one the
#     sources no longer have) or when a catalogue holds an unfinished entry.
#
# CATALOGUES may also be joined with '|' (as the build passes it).
#
# Obsolete ("vanished") entries fail the check too: a catalogue holds exactly
# the texts the editor shows, so what a translator sees is what is used.
# Locations are left out, so moving a line does not touch the catalogues.
cmake_minimum_required(VERSION 3.25)

foreach(variable LUPDATE SOURCE_DIR CATALOGUES MODE)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "KestrixLupdate.cmake needs -D${variable}=")
  endif()
endforeach()

string(REPLACE "|" ";" CATALOGUES "${CATALOGUES}")

# Qt's Linguist keeps no order within a context but that of the sources, so
# two runs over the same tree write the same file. Its guesses from other
# contexts' translations are left out: a guess arrives unfinished under a
# translator's finished work and reads as done to anyone skimming the file.
# The Qt-free rows of core/FileFormat.h mark their texts with
# KESTRIX_TRANSLATABLE, which is QT_TRANSLATE_NOOP to lupdate.
set(options -silent -locations none -no-obsolete -disable-heuristic sametext
    -disable-heuristic similartext -tr-function-alias QT_TRANSLATE_NOOP+=KESTRIX_TRANSLATABLE
    -I "${SOURCE_DIR}/src")

function(run_lupdate)
  execute_process(COMMAND "${LUPDATE}" ${options} src -ts ${ARGN}
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${errors}")
  endif()
endfunction()

if(MODE STREQUAL "update")
  run_lupdate(${CATALOGUES})
  message(STATUS "lupdate refreshed: ${CATALOGUES}")
  return()
endif()
if(NOT MODE STREQUAL "check")
  message(FATAL_ERROR "MODE is update or check, not '${MODE}'")
endif()
if(NOT WORK_DIR)
  message(FATAL_ERROR "the check needs -DWORK_DIR=")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copies "")
foreach(catalogue ${CATALOGUES})
  if(NOT EXISTS "${catalogue}")
    message(FATAL_ERROR "no catalogue ${catalogue}")
  endif()
  get_filename_component(name "${catalogue}" NAME)
  file(COPY_FILE "${catalogue}" "${WORK_DIR}/${name}")
  list(APPEND copies "${WORK_DIR}/${name}")
endforeach()
run_lupdate(${copies})

set(faults 0)
foreach(catalogue ${CATALOGUES})
  get_filename_component(name "${catalogue}" NAME)
  file(READ "${catalogue}" before)
  file(READ "${WORK_DIR}/${name}" after)
  if(NOT before STREQUAL after)
    math(EXPR faults "${faults} + 1")
    # The entries that differ, as a person reads them; diff is there on
    # every machine that builds Kestrix, but the verdict does not need it.
    execute_process(COMMAND diff -u "${catalogue}" "${WORK_DIR}/${name}" OUTPUT_VARIABLE difference)
    message("${name} is not current: lupdate would change it (refresh with "
            "`cmake --build <build> --target kestrix_lupdate`, then translate what is new):\n${difference}")
  endif()
  # Every unfinished entry, with its context, so a translator knows where.
  string(REPLACE ";" "@semicolon@" text "${before}")
  string(REGEX MATCHALL "<name>[^<]*</name>|<source>[^<]*</source>|<translation type=\"unfinished\"" tokens "${text}")
  set(context "")
  set(source "")
  set(unfinished "")
  foreach(token IN LISTS tokens)
    if(token MATCHES "^<name>(.*)</name>$")
      set(context "${CMAKE_MATCH_1}")
    elseif(token MATCHES "^<source>(.*)</source>$")
      set(source "${CMAKE_MATCH_1}")
    else()
      string(REPLACE "@semicolon@" ";" shown "${source}")
      string(APPEND unfinished "  ${context}: \"${shown}\"\n")
    endif()
  endforeach()
  if(unfinished)
    math(EXPR faults "${faults} + 1")
    message("${name} has unfinished entries:\n${unfinished}")
  endif()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "the catalogues are not complete and current (above)")
endif()
message(STATUS "every catalogue is current and finished: ${CATALOGUES}")
