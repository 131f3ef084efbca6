# Runs the layering check on the trees `sound` and `wrong` (see CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)

function(run_check tree result output)
  # In both trees things/ThingDialog is a dialog, things/ThingCommands in the
  # command library and cli/main.cpp the program, as the build would list them.
  set(lists "${WORK}/${tree}")
  file(WRITE "${lists}/dialogs.txt" "${TREES}/${tree}/things/ThingDialog.cpp\n${TREES}/${tree}/things/ThingDialog.h\n")
  file(WRITE "${lists}/commands.txt" "${TREES}/${tree}/things/ThingCommands.h\n${TREES}/${tree}/cli/CommandTable.cpp\n")
  file(WRITE "${lists}/program.txt" "${TREES}/${tree}/cli/main.cpp\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREES}/${tree} -DDIALOGS=${lists}/dialogs.txt
            -DCOMMANDS=${lists}/commands.txt -DCLI_PROGRAM=${lists}/program.txt -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} "${code}" PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(sound code text)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "The check refused a tree that follows the layers:\n${text}")
endif()
if(NOT text MATCHES "14 includes follow the layers")
  message(FATAL_ERROR "The check did not read every include of the sound tree:\n${text}")
endif()

run_check(wrong code text)
if(code EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with wrong edges:\n${text}")
endif()
# The checker's message wraps long lines; read it as one line.
string(REGEX REPLACE "[ \n]+" " " text "${text}")
foreach(expected
    "cli/Command.h (commands) includes cli/main.cpp (cli)"
    "core/Gone.cpp: \"core/Missing.h\" is no file of the tree"
    "core/Image.h (core) includes ui/Widgets.h (ui)"
    "things/Thing.h (models) includes things/ThingDialog.h (dialogs)"
    "things/ThingCommands.h (commands) includes things/ThingDialog.h (dialogs)"
    "things/ThingDialog.h (dialogs) includes shell/Window.h (shell)"
    "ui/Widgets.h (ui) includes things/ThingCommands.h (commands)")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not name \"${expected}\":\n${text}")
  endif()
endforeach()
