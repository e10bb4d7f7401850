# Writes the man page of the program from its --help and --version, then
# compresses it as the package wants it:
#   cmake -DPROGRAM=... -DOUTPUT=.../hakohige.1.gz -P make_man_page.cmake
# The help's first line gives the synopsis; a line "見出し:" at the left
# margin starts a section, whose lines are kept as the help lays them out.
cmake_policy(SET CMP0007 NEW)  # the help's empty lines are kept
execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE _help RESULT_VARIABLE _help_status)
execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE _version RESULT_VARIABLE _version_status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _help_status EQUAL 0 OR NOT _version_status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help or --version failed")
endif()

# Text as roff reads it literally: backslashes and minus signs escaped, a
# line never starting a request.
function(_roff_text out line)
  string(REPLACE "\\" "\\e" line "${line}")
  string(REPLACE "-" "\\-" line "${line}")
  if(line MATCHES "^[.']")
    set(line "\\&${line}")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" _help "${_help}")
string(REPLACE "\n" ";" _lines "${_help}")
list(POP_FRONT _lines _usage)
string(REGEX REPLACE "^[^:]*: *[^ ]+ *" "" _usage "${_usage}")
_roff_text(_usage "${_usage}")

set(_page ".\\\" Made from `hakohige --help` when the program is built.\n")
string(APPEND _page ".TH HAKOHIGE 1 \"\" \"${_version}\" \"hakohige\"\n")
string(APPEND _page ".SH 名前\nhakohige \\- 四分位数と箱ひげ図\n")
string(APPEND _page ".SH 書式\n.B hakohige\n${_usage}\n.SH 説明\n.nf\n")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ :]+): *(.*)$")
    string(APPEND _page ".fi\n.SH ${CMAKE_MATCH_1}\n.nf\n")
    set(_line "${CMAKE_MATCH_2}")
    if(_line STREQUAL "")
      continue()
    endif()
  endif()
  _roff_text(_line "${_line}")
  string(APPEND _page "${_line}\n")
endforeach()
string(APPEND _page ".fi\n")

string(REGEX REPLACE "\\.gz$" "" _plain "${OUTPUT}")
file(WRITE "${_plain}" "${_page}")
execute_process(COMMAND gzip -9nf "${_plain}" RESULT_VARIABLE _gzip_status)
if(NOT _gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${_plain}")
endif()
