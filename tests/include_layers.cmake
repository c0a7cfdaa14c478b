# Checks that every include of the program's own headers points down the
# layers: errors <- values <- screen <- platform <- app <- {cardtool, backend_sdl}.
# A back end sees the layers below app/ and nothing of another back end;
# only its main.cpp, which hands the application to the program, may reach
# the application.
# Run as: cmake -DSOURCE_DIR=<project root> -P include_layers.cmake

cmake_minimum_required(VERSION 3.22)

set(allowed_errors errors)
set(allowed_values errors values)
set(allowed_screen errors values screen)
set(allowed_platform errors values screen platform)
set(allowed_app errors values screen platform app)
set(allowed_cardtool errors values screen platform app cardtool)
set(allowed_backend_sdl errors values screen platform backend_sdl)

set(violations "")

function(check_layer layer folder recurse)
  if(recurse)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  else()
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  endif()
  if(NOT sources)
    message(FATAL_ERROR "no sources found in ${folder}")
  endif()
  foreach(source ${sources})
    set(allowed ${allowed_${layer}})
    if(source MATCHES "^${SOURCE_DIR}/backend_[a-z0-9]+/main\\.cpp$")
      list(APPEND allowed app)
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*" "\\1" target "${line}")
      if(NOT target IN_LIST allowed)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        set(violations "${violations}\n  ${name}: ${line} (a ${layer} file may include only: ${allowed})")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_layer(errors errors TRUE)
check_layer(values values TRUE)
check_layer(screen screen TRUE)
check_layer(platform platform TRUE)
check_layer(app app TRUE)
check_layer(cardtool cardtool TRUE)
check_layer(backend_sdl backend_sdl TRUE)

if(violations)
  message(FATAL_ERROR "Includes that point up the layers:${violations}")
endif()
message(STATUS "Every include points down the layers")
