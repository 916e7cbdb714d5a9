# Renders each manual page in MANUALS with every groff warning on, then through man: any
# warning or error fails.
find_program(GROFF groff)
find_program(MAN man)
if(NOT GROFF OR NOT MAN)
  message("SKIPPED: groff and man are needed (Debian packages groff and man-db)")
  return()
endif()
foreach(page IN LISTS MANUALS)
  execute_process(COMMAND ${GROFF} -ww -mandoc -Tutf8 -P-cbou ${page}
    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff on ${page} (status ${status}):\n${warnings}")
  endif()
  if(NOT text MATCHES "SYNOPSIS" OR NOT text MATCHES "EXIT STATUS" OR NOT text MATCHES "EXAMPLES")
    message(FATAL_ERROR "${page} lacks a synopsis, exit statuses or examples:\n${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_STDERR=1
    ${MAN} --warnings -l ${page}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${page} (status ${status}):\n${warnings}")
  endif()
endforeach()
