# The repository's root, also where another project (the browser edition's
# build) includes this file.
get_filename_component(HAKOHIGE_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Warnings for our own targets only; third-party headers stay quiet.
add_library(hakohige_warnings INTERFACE)
target_compile_options(hakohige_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(HAKOHIGE_WERROR)
  target_compile_options(hakohige_warnings INTERFACE -Werror)
endif()

# hakohige_library(NAME SOURCES ... [DEPS ...]): a static library of our own,
# with our warnings and src/ as its include root ("core/analysis_state.h").
function(hakohige_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${HAKOHIGE_SOURCE_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE hakohige_warnings)
endfunction()

# hakohige_test(NAME SOURCES ... [DEPS ...] [QT]): one GoogleTest executable,
# linked only with what it tests and the shared test support. QT tests run on
# the offscreen platform.
function(hakohige_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} hakohige_test_support GTest::gtest GTest::gtest_main hakohige_warnings)
  target_compile_definitions(${name} PRIVATE
    HAKOHIGE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HAKOHIGE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Qt and fontconfig keep caches for the whole process, which the leak
  # checker would report; memory errors are still caught there.
  set(_asan "ASAN_OPTIONS=detect_leaks=1")
  if(ARG_QT)
    set(_asan "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;${_asan};UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
