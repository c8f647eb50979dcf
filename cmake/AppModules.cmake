# Functions every folder uses to declare its modules, data files and tests.
#
# Two trees are built from the same sources: the Windows tree (cross compiler,
# WIN32) with every module, and the native tree with the portable libraries
# only, under AddressSanitizer and UBSan, plus their fuzzers.

include_guard(GLOBAL)

set(APP_DIR ${CMAKE_BINARY_DIR}/app CACHE INTERNAL "the install tree: the module folder as a user installs it")
set(TEST_BIN_DIR ${CMAKE_BINARY_DIR}/bin CACHE INTERNAL "where test programs and test plug-ins go")
file(MAKE_DIRECTORY ${APP_DIR} ${TEST_BIN_DIR})

# One target that stands for the whole install tree; every module joins it.
add_custom_target(app_install_tree ALL)

# Z:\... path of a folder of the build as a Wine program sees it, with a trailing backslash.
function(app_windows_path out path)
  string(REPLACE "/" "\\" winpath "Z:${path}\\")
  set(${out} "${winpath}" PARENT_SCOPE)
endfunction()

if(WIN32)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_compile_options(-msse2 -mfpmath=sse -Wall -Wextra -Wno-unused-parameter)
  # Each module carries its own C++ runtime but shares the unwinder, so an
  # exception thrown in one library can be caught in another.
  add_link_options(-static-libstdc++ -shared-libgcc)

  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
                  OUTPUT_VARIABLE APP_LIBGCC_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                  OUTPUT_VARIABLE APP_PTHREAD_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(COPY ${APP_LIBGCC_DLL} ${APP_PTHREAD_DLL} DESTINATION ${APP_DIR})
  file(COPY ${APP_LIBGCC_DLL} ${APP_PTHREAD_DLL} DESTINATION ${TEST_BIN_DIR})

  app_windows_path(APP_DIR_WINDOWS ${APP_DIR})
  app_windows_path(TEST_BIN_DIR_WINDOWS ${TEST_BIN_DIR})
else()
  # The native tree: portable code under the sanitizers, with coverage
  # instrumentation for the fuzzers when the compiler is clang.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wall -Wextra)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(APP_HAVE_FUZZER ON CACHE INTERNAL "")
    add_compile_options(-fsanitize=fuzzer-no-link)
  else()
    set(APP_HAVE_FUZZER OFF CACHE INTERNAL "")
  endif()
endif()

function(_app_place_module target dest)
  if(dest STREQUAL "")
    set(dir ${APP_DIR})
  else()
    set(dir ${APP_DIR}/${dest})
  endif()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    LIBRARY_OUTPUT_DIRECTORY ${dir}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    PREFIX "")
endfunction()

# app_add_plugin(<target> DEST <dir> SOURCES ... [LIBS ...])
# A plug-in library <target>.dll in the install tree, with its own framework copy.
function(app_add_plugin target)
  cmake_parse_arguments(A "" "DEST" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  target_link_libraries(${target} PRIVATE plugframework ${A_LIBS})
  _app_place_module(${target} "${A_DEST}")
  add_dependencies(app_install_tree ${target})
endfunction()

# app_add_program(<target> DEST <dir> [CONSOLE] SOURCES ... [LIBS ...] [RC file])
function(app_add_program target)
  cmake_parse_arguments(A "CONSOLE" "DEST;RC" "SOURCES;LIBS" ${ARGN})
  if(A_CONSOLE)
    add_executable(${target} ${A_SOURCES} ${A_RC})
  else()
    add_executable(${target} WIN32 ${A_SOURCES} ${A_RC})
    target_link_options(${target} PRIVATE -municode)
  endif()
  target_link_libraries(${target} PRIVATE plugframework ${A_LIBS})
  _app_place_module(${target} "${A_DEST}")
  add_dependencies(app_install_tree ${target})
endfunction()

# app_add_data(<file> DEST <dir> [RENAME <name>])
# Copies a data file into the install tree whenever it changes.
function(app_add_data file)
  cmake_parse_arguments(A "" "DEST;RENAME" "" ${ARGN})
  get_filename_component(src ${file} ABSOLUTE)
  if(A_RENAME)
    set(name ${A_RENAME})
  else()
    get_filename_component(name ${file} NAME)
  endif()
  if(A_DEST STREQUAL "")
    set(dst ${APP_DIR}/${name})
  else()
    set(dst ${APP_DIR}/${A_DEST}/${name})
  endif()
  string(MAKE_C_IDENTIFIER "data_${A_DEST}_${name}" tgt)
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src} VERBATIM)
  add_custom_target(${tgt} ALL DEPENDS ${dst})
  add_dependencies(app_install_tree ${tgt})
endfunction()

# app_add_test(<target> <sources...> [LIBS ...] [RESOURCE_LOCK ...] [TIMEOUT s] [DEPENDS ...])
# A GoogleTest program for Wine; each of its tests is one CTest test.
function(app_add_test target)
  cmake_parse_arguments(A "" "TIMEOUT" "LIBS;RESOURCE_LOCK;DEPENDS" ${ARGN})
  if(NOT WIN32)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  add_executable(${target} ${A_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${A_LIBS} testsupport plugframework gtest gmock gtest_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
  # Tests run against the whole install tree, so it is built first.
  add_dependencies(${target} app_install_tree)
  if(A_DEPENDS)
    add_dependencies(${target} ${A_DEPENDS})
  endif()
  set(props TIMEOUT ${A_TIMEOUT})
  if(A_RESOURCE_LOCK)
    list(JOIN A_RESOURCE_LOCK ";" locks)
    list(APPEND props RESOURCE_LOCK "${locks}")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${TEST_BIN_DIR}
    PROPERTIES ${props})
endfunction()

# app_add_test_plugin(<target> SOURCES ... [LIBS ...]): a plug-in only tests load.
function(app_add_test_plugin target)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  target_link_libraries(${target} PRIVATE plugframework ${A_LIBS})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    PREFIX "")
endfunction()

# native_add_test(<target> <sources...> [LIBS ...]): a GoogleTest program of the native tree.
function(native_add_test target)
  cmake_parse_arguments(A "" "TIMEOUT" "LIBS" ${ARGN})
  if(WIN32)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${target} ${A_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${A_LIBS} gtest gmock gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${A_TIMEOUT})
endfunction()

# native_add_fuzzer(<target> <source> [LIBS ...] [SECONDS n])
# A libFuzzer harness and a CTest test that runs it for a bounded time.
function(native_add_fuzzer target source)
  cmake_parse_arguments(A "" "SECONDS" "LIBS" ${ARGN})
  if(WIN32 OR NOT APP_HAVE_FUZZER)
    return()
  endif()
  if(NOT A_SECONDS)
    set(A_SECONDS 20)
  endif()
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(dirs ${corpus})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz-seeds/${target})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz-seeds/${target})
  endif()
  add_test(NAME fuzz.${target}
    COMMAND ${target} -seed=1 -max_total_time=${A_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 ${dirs})
  math(EXPR limit "${A_SECONDS} * 3 + 30")
  set_tests_properties(fuzz.${target} PROPERTIES TIMEOUT ${limit})
endfunction()
