# cmake -DMAKE_WORKBOOK=exe -DSHEET_LIST=file -DPLACE=place_workbook.cmake -DWORK=folder -P place_workbook_test.cmake
#
# The build's two steps, run as a build runs them: write the workbook, put
# it beside the program. An edit in between must survive the next build, and
# the build must say so; an unedited workbook is replaced by a new one.
cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data" "${WORK}/app")
set(_generated "${WORK}/data/book.xlsx")
set(_placed "${WORK}/app/book.xlsx")

function(build expect_kept)
  execute_process(COMMAND "${MAKE_WORKBOOK}" "${SHEET_LIST}" "${_generated}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${rc}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DGENERATED=${_generated}" "-DPLACED=${_placed}" -P "${PLACE}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "placing failed: ${rc} ${err}")
  endif()
  string(FIND "${out}${err}" "so it is kept as it is" said)
  if(expect_kept AND said EQUAL -1)
    message(FATAL_ERROR "the build kept the workbook without saying so: ${out}${err}")
  elseif(NOT expect_kept AND NOT said EQUAL -1)
    message(FATAL_ERROR "the build said it kept a workbook it replaced: ${out}${err}")
  endif()
endfunction()

function(expect_same a b what)
  file(SHA256 "${a}" ha)
  file(SHA256 "${b}" hb)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

# First build: written and placed.
build(FALSE)
expect_same("${_generated}" "${_placed}" "the first build did not place the workbook")
# Built again unedited: still the build's, replaced when the build's differs.
file(APPEND "${_generated}" "x")  # as if the sources had changed
execute_process(COMMAND "${CMAKE_COMMAND}" "-DGENERATED=${_generated}" "-DPLACED=${_placed}" -P "${PLACE}")
expect_same("${_generated}" "${_placed}" "an unedited workbook was not replaced")
build(FALSE)
expect_same("${_generated}" "${_placed}" "an unedited workbook was not replaced")

# The user edits it; the next build keeps the edit and says so, every time.
file(APPEND "${_placed}" "edited")
file(SHA256 "${_placed}" _edited)
build(TRUE)
build(TRUE)
file(SHA256 "${_placed}" _after)
if(NOT _after STREQUAL _edited)
  message(FATAL_ERROR "the build overwrote the edited workbook")
endif()

# Moved away, it is placed again.
file(REMOVE "${_placed}")
build(FALSE)
expect_same("${_generated}" "${_placed}" "a removed workbook was not placed again")

# A workbook there from before any record was kept is kept too.
file(REMOVE "${WORK}/app/.book.xlsx.sha256")
file(APPEND "${_placed}" "older")
build(TRUE)
