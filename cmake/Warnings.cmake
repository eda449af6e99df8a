# Warnings are errors on all of our own targets. g++ 12's -Wrestrict fires falsely on plain
# std::string concatenation at -O3 (a known compiler fault), so it is off for g++.
# libc++ 13 (the browser's) has only <experimental/coroutine>, which clang 14 flags at every
# coroutine as going away in clang 15 (engine/routine/Coroutine.h picks the header).
if(EMSCRIPTEN)
  set(WARDEN_COROUTINE_WARNINGS -Wno-deprecated-experimental-coroutine)
endif()
function(warden_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local -Wno-restrict>
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers
                                           ${WARDEN_COROUTINE_WARNINGS})
endfunction()

# A layer library made of every .cpp below `folder`. The folder and any folder below it may hold a
# `module.cmake` that appends libraries to WARDEN_PUBLIC_LIBS / WARDEN_PRIVATE_LIBS, and sources
# that one platform does not build (the browser's or the desktop's) to WARDEN_EXCLUDED_SOURCES.
function(warden_layer_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(WARDEN_PUBLIC_LIBS "")
  set(WARDEN_PRIVATE_LIBS "")
  set(WARDEN_EXCLUDED_SOURCES "")
  file(GLOB_RECURSE module_files CONFIGURE_DEPENDS ${folder}/module.cmake ${folder}/*/module.cmake)
  list(REMOVE_DUPLICATES module_files)
  list(SORT module_files)
  foreach(module_file ${module_files})
    include(${module_file})
  endforeach()
  if(WARDEN_EXCLUDED_SOURCES AND sources)
    list(REMOVE_ITEM sources ${WARDEN_EXCLUDED_SOURCES})
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    warden_target_warnings(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${WARDEN_PUBLIC_LIBS} PRIVATE ${WARDEN_PRIVATE_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${WARDEN_PUBLIC_LIBS})
  endif()
endfunction()
