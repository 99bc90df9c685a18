# Adds every direct sub-folder of the current source folder that has a CMakeLists.txt,
# so a new subsystem needs no edit of its parent.
function(voxa_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# voxa_add_test(NAME SOURCES a.cpp b.cpp [LIBS extra]) : one QtTest executable under ctest,
# run under the offscreen platform with the program folder of the build tree at hand.
function(voxa_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE voxa_test_common voxa_ui voxa_core Qt6::Test ${T_LIBS})
  add_dependencies(${name} voxa_program_data)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VOXA_TEST_PROGRAM_DIR=${VOXA_PROGRAM_DIR};VOXA_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
