# Collects the .cpp files directly inside a folder (not below it), so that
# adding a file to a folder needs no edit of a CMakeLists.txt.
function(dorvik_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A static library from the .cpp files of the given folders; an empty folder
# gives an interface library so that dependants link regardless.
function(dorvik_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  dorvik_sources(srcs ${ARG_DIRS})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
