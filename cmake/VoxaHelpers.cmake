# Adds every direct sub-folder of the current source folder that has a CMakeLists.txt, so a
# new subsystem needs no edit of its parent. The glob is checked again at every build, so an
# existing build tree picks up a new folder too.
function(voxa_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(child ${list_file} DIRECTORY)
    add_subdirectory(${child})
  endforeach()
endfunction()

# voxa_add_test(NAME [CORE] SOURCES a.cpp b.cpp [LIBS extra] [TIMEOUT s]) : one QtTest
# executable under ctest, run under the offscreen platform with the program folder of the
# build tree at hand. CORE tests exercise widget-free code and link the core library only.
function(voxa_add_test name)
  cmake_parse_arguments(T "CORE" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_CORE)
    target_link_libraries(${name} PRIVATE voxa_test_core voxa_core Qt6::Test ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE voxa_test_common voxa_ui voxa_core Qt6::Test ${T_LIBS})
  endif()
  add_dependencies(${name} voxa_program_data)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VOXA_TEST_PROGRAM_DIR=${VOXA_PROGRAM_DIR};VOXA_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
