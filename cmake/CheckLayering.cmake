# Checks that every `#include "..."` under a source tree runs down the layers:
#
#   core <- feature models <- ui <- feature dialogs <- shell <- app
#   core <- feature models <- commands <- cli
#
# A file may include files of its own layer and of the layers below it on its
# own line only. Run as a script:
#
#   cmake -DSOURCE_DIR=<src> -DDIALOGS=<file> -DCOMMANDS=<file> -DCLI_PROGRAM=<file>
#         -P CheckLayering.cmake
#
# A file of core, features, ui, shell or app has the layer of its folder. In
# src/cli, the program's own files (CLI_PROGRAM: main.cpp) are the cli layer
# and the rest is the command library, one layer with the features' commands
# (they share its helpers, and its table lists them). Any other folder is a
# feature's, and its files are feature models, except those the build lists
# in the dialogs or the command library. DIALOGS, COMMANDS and CLI_PROGRAM name
# files holding those lists (one path a line, as the build's targets hold
# them), so a file that moves between targets moves between layers. A
# header takes the layer of its source file of the same name when only that
# one is listed. An include that resolves to no file of the tree fails too:
# it could hide an edge.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()
get_filename_component(root "${SOURCE_DIR}" REALPATH)

function(read_list variable file)
  set(items "")
  if(file)
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      get_filename_component(path "${line}" REALPATH)
      string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${path}")
      list(APPEND items "${stem}")
    endforeach()
  endif()
  set(${variable} "${items}" PARENT_SCOPE)
endfunction()
read_list(dialog_stems "${DIALOGS}")
read_list(command_stems "${COMMANDS}")
read_list(program_stems "${CLI_PROGRAM}")

# The layer of a file, by its path relative to the tree.
function(layer_of variable relative)
  string(REGEX MATCH "^[^/]+" folder "${relative}")
  string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${root}/${relative}")
  if(folder MATCHES "^(core|ui|shell|app)$")
    set(layer "${folder}")
  elseif(folder STREQUAL "cli")
    if(stem IN_LIST program_stems)
      set(layer cli)
    else()
      set(layer commands)
    endif()
  elseif(folder STREQUAL "features")
    set(layer models)
  elseif(stem IN_LIST dialog_stems)
    set(layer dialogs)
  elseif(stem IN_LIST command_stems)
    set(layer commands)
  else()
    set(layer models)
  endif()
  set(${variable} "${layer}" PARENT_SCOPE)
endfunction()

# What each layer may include besides itself.
set(below_core "")
set(below_models core)
set(below_ui core models)
set(below_dialogs core models ui)
set(below_shell core models ui dialogs)
set(below_app core models ui dialogs shell)
set(below_commands core models)
set(below_cli core models commands)

file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
list(SORT files)
set(faults "")
set(edges 0)
foreach(relative IN LISTS files)
  layer_of(from "${relative}")
  get_filename_component(folder "${root}/${relative}" DIRECTORY)
  file(STRINGS "${root}/${relative}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    # Qt's generated moc files are the build's, not a layer's.
    if(included MATCHES "^moc_|\\.moc$")
      continue()
    endif()
    if(EXISTS "${folder}/${included}" AND NOT IS_DIRECTORY "${folder}/${included}")
      get_filename_component(target "${folder}/${included}" REALPATH)
    elseif(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
      get_filename_component(target "${root}/${included}" REALPATH)
    else()
      list(APPEND faults "${relative}: \"${included}\" is no file of the tree")
      continue()
    endif()
    file(RELATIVE_PATH target_relative "${root}" "${target}")
    if(target_relative MATCHES "^\\.\\./")
      list(APPEND faults "${relative}: \"${included}\" lies outside the tree")
      continue()
    endif()
    layer_of(to "${target_relative}")
    math(EXPR edges "${edges} + 1")
    if(NOT to STREQUAL from AND NOT to IN_LIST below_${from})
      list(APPEND faults "${relative} (${from}) includes ${target_relative} (${to})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers (core <- feature models <- ui <- feature dialogs <- shell <- app; "
                      "core <- feature models <- commands <- cli):\n  ${text}")
endif()
message(STATUS "${edges} includes follow the layers")
