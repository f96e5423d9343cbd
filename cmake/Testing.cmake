# GoogleTest for this build, and for the Windows builds the Wine runner that lets ctest
# execute Windows test programs.

include(GoogleTest)

# A path of this build machine as the Windows programs of this build see it: under Wine the
# Unix root is drive Z:.
function(qv_windows_path out path)
  if(CMAKE_CROSSCOMPILING)
    string(REPLACE "/" "\\" windows "Z:${path}")
  else()
    file(TO_NATIVE_PATH "${path}" windows)
  endif()
  set(${out} "${windows}" PARENT_SCOPE)
endfunction()

if(WIN32)
  # Debian ships GoogleTest as source; the Windows builds compile it with their own compiler.
  set(QV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source folder for the Windows builds")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${QV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    target_link_options(${lib} INTERFACE -static -static-libgcc -static-libstdc++)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()

  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
  qv_windows_path(QV_SCREENSHOT_DIR_WIN ${CMAKE_BINARY_DIR}/screenshots)
  if(CMAKE_CROSSCOMPILING)
    # Every Windows program that ctest runs goes through this wrapper: it prepares the
    # build folder's own Wine prefix once and points the program at the virtual display.
    set(QV_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${QV_WINE_RUN}
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE
                   @ONLY)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QV_WINE_RUN})

    # The virtual display: started before the first test that needs windows, stopped after
    # the last one (which also ends any Windows process a failed test left behind).
    add_test(NAME display.start COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/xvfb.sh start ${CMAKE_BINARY_DIR})
    add_test(NAME display.stop COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/xvfb.sh stop ${CMAKE_BINARY_DIR})
    set_tests_properties(display.start PROPERTIES FIXTURES_SETUP display)
    set_tests_properties(display.stop PROPERTIES FIXTURES_CLEANUP display)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# Adds a GoogleTest program and registers each of its tests with ctest.
#   qv_add_gtest(<name> SOURCES ... [LIBS ...] [DISPLAY] [LABELS ...] [TIMEOUT <seconds>])
# DISPLAY: its tests open windows; they need the virtual display and run one at a time,
# because they share the display's foreground and keyboard.
function(qv_add_gtest name)
  cmake_parse_arguments(ARG "DISPLAY" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  qv_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(WIN32)
    list(APPEND props ENVIRONMENT "QV_SCREENSHOT_DIR=${QV_SCREENSHOT_DIR_WIN}")
    if(ARG_DISPLAY)
      list(APPEND props RESOURCE_LOCK display)
      if(CMAKE_CROSSCOMPILING)
        list(APPEND props FIXTURES_REQUIRED display)
      endif()
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 180 PROPERTIES ${props})
endfunction()
