# Writes a document the install ships: the standard output of COMMAND (a
# list), or the file INPUT, to OUTPUT, and with GZIP=ON also to OUTPUT.gz
# compressed as Debian wants manual pages (-9, no name or time stamp, so the
# same text gives the same bytes). Run at build time:
#
#   cmake -DCOMMAND="prog;--man-page" -DOUTPUT=x.1 -DGZIP=ON -P WriteDocument.cmake
#
# A failing command fails the build and leaves no OUTPUT behind.
if(NOT OUTPUT)
  message(FATAL_ERROR "WriteDocument.cmake: OUTPUT is not set")
endif()
if(COMMAND)
  execute_process(COMMAND ${COMMAND} OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}.tmp")
    message(FATAL_ERROR "WriteDocument.cmake: '${COMMAND}' failed: ${result}")
  endif()
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
elseif(INPUT)
  configure_file("${INPUT}" "${OUTPUT}" COPYONLY)
else()
  message(FATAL_ERROR "WriteDocument.cmake: give COMMAND or INPUT")
endif()
if(GZIP)
  find_program(KESTRIX_GZIP gzip REQUIRED)
  execute_process(COMMAND "${KESTRIX_GZIP}" -9 -n -c "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz.tmp" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}.gz.tmp")
    message(FATAL_ERROR "WriteDocument.cmake: gzip ${OUTPUT} failed: ${result}")
  endif()
  file(RENAME "${OUTPUT}.gz.tmp" "${OUTPUT}.gz")
endif()
