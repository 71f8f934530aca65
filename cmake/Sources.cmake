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

# The headers directly inside the given folders.
function(dorvik_headers out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Every header is included by its path from the repository root, but no
# library is given the repository root: each layer's headers are linked, at
# that same path, into a folder of the build tree of its own (layers/engine,
# layers/model, layers/windows, layers/cli; layers/tests and layers/bench for
# the helpers of the tests and benchmarks). A library sees the folders of its
# layer and of the layers below it only, so an include that reaches up a
# layer names a file its compiler cannot find. The folders are made afresh at
# every configure; a link is removed as a link, never followed.
set(DORVIK_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${DORVIK_LAYERS_DIR})
set(DORVIK_LAYERS_BELOW_engine  engine)
set(DORVIK_LAYERS_BELOW_model   engine model)
set(DORVIK_LAYERS_BELOW_windows engine model windows)
set(DORVIK_LAYERS_BELOW_cli     engine model cli)

# Links the given headers (absolute paths in the source tree) into a layer.
function(dorvik_layer_headers layer)
  foreach(header ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    get_filename_component(folder ${DORVIK_LAYERS_DIR}/${layer}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${DORVIK_LAYERS_DIR}/${layer}/${relative} SYMBOLIC)
  endforeach()
endfunction()

# Gives a target the header folders of its layer and the layers below it,
# PUBLIC (INTERFACE for an interface library), so that what links it sees
# them too.
function(dorvik_layer_includes target layer)
  get_target_property(kind ${target} TYPE)
  set(scope PUBLIC)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  foreach(below ${DORVIK_LAYERS_BELOW_${layer}})
    target_include_directories(${target} ${scope} ${DORVIK_LAYERS_DIR}/${below})
  endforeach()
endfunction()

# A static library of one layer from the .cpp files of the given folders,
# whose headers join the layer; an empty folder gives an interface library so
# that dependants link regardless.
function(dorvik_library name)
  cmake_parse_arguments(ARG "" "LAYER" "DIRS;DEPS" ${ARGN})
  dorvik_sources(srcs ${ARG_DIRS})
  dorvik_headers(headers ${ARG_DIRS})
  dorvik_layer_headers(${ARG_LAYER} ${headers})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  dorvik_layer_includes(${name} ${ARG_LAYER})
endfunction()

# The helpers of the tests or the benchmarks (tests/**.h, bench/**.h), linked
# into layers/<folder> for the programs of that folder.
function(dorvik_helper_headers folder)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  dorvik_layer_headers(${folder} ${headers})
endfunction()
