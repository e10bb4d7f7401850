# cmake -DGENERATED=file -DPLACED=file -P place_workbook.cmake
#
# Puts the workbook the build wrote (GENERATED) beside the program (PLACED),
# unless the one there is no longer the one the build put there: a user who
# edited it keeps the edits. What was placed is recorded by its SHA-256 in a
# hidden file beside it; a workbook there without a record, or with another
# hash, is kept and the build says so.
cmake_minimum_required(VERSION 3.21)

get_filename_component(_folder "${PLACED}" DIRECTORY)
get_filename_component(_name "${PLACED}" NAME)
set(_record "${_folder}/.${_name}.sha256")
file(SHA256 "${GENERATED}" _new)

if(EXISTS "${PLACED}")
  file(SHA256 "${PLACED}" _placed)
  set(_last "")
  if(EXISTS "${_record}")
    file(READ "${_record}" _last)
    string(STRIP "${_last}" _last)
  endif()
  if(_placed STREQUAL _new)
    if(NOT _last STREQUAL _new)
      file(WRITE "${_record}" "${_new}\n")
    endif()
    return()
  endif()
  if(NOT _placed STREQUAL _last)
    message(NOTICE
      "${PLACED} was changed since the build wrote it, so it is kept as it is.\n"
      "The workbook the build wrote now is ${GENERATED}; "
      "delete or move the changed one to have the build put it there.")
    return()
  endif()
endif()

file(MAKE_DIRECTORY "${_folder}")
file(COPY_FILE "${GENERATED}" "${PLACED}")
file(WRITE "${_record}" "${_new}\n")
