# Checks that every include of the program's own headers points down the
# layers: errors <- os <- values <- screen <- platform <- app <- {cardtool, backend_sdl,
# backend_win32}.
# A back end sees the layers below app/ and nothing of another back end;
# only its main.cpp, which hands the application to the program, may reach
# the application. The headers of one operating system stay in that
# system's files: windows.h and its kin in *_win32.cpp, the POSIX ones in
# *_posix.cpp and in the Linux back end, so that every other file builds for
# both.
# Run as: cmake -DSOURCE_DIR=<project root> -P include_layers.cmake

cmake_minimum_required(VERSION 3.22)

set(allowed_errors errors)
set(allowed_os errors os)
set(allowed_values errors os values)
set(allowed_screen errors os values screen)
set(allowed_platform errors os values screen platform)
set(allowed_app errors os values screen platform app)
set(allowed_cardtool errors os values screen platform app cardtool)
set(allowed_backend_sdl errors os values screen platform backend_sdl)
set(allowed_backend_win32 errors os values screen platform backend_win32)

set(violations "")

set(windows_headers "windows|shellapi|timeapi|mmsystem|mmreg|winbase|winuser|wingdi|io")
set(posix_headers "unistd|fcntl|dlfcn|pthread|sys/[a-z_]+")

function(check_system_headers source)
  file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
  file(STRINGS ${source} windows_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${windows_headers})\\.h>")
  if(windows_includes AND NOT name MATCHES "(_win32\\.cpp|^backend_win32/.*)$")
    string(APPEND violations "\n  ${name}: ${windows_includes} (only *_win32.cpp files and backend_win32 see Windows)")
  endif()
  file(STRINGS ${source} posix_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${posix_headers})\\.h>")
  # Windows' C library has an fcntl.h of its own, with the _O_ modes of _setmode.
  if(name MATCHES "_win32\\.cpp$")
    list(FILTER posix_includes EXCLUDE REGEX "<fcntl\\.h>")
  endif()
  if(posix_includes AND NOT name MATCHES "(_posix\\.cpp|^backend_sdl/.*)$")
    string(APPEND violations "\n  ${name}: ${posix_includes} (only *_posix.cpp files and backend_sdl see POSIX)")
  endif()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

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
    check_system_headers(${source})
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
check_layer(os os TRUE)
check_layer(values values TRUE)
check_layer(screen screen TRUE)
check_layer(platform platform TRUE)
check_layer(app app TRUE)
check_layer(cardtool cardtool TRUE)
check_layer(backend_sdl backend_sdl TRUE)
check_layer(backend_win32 backend_win32 TRUE)

if(violations)
  message(FATAL_ERROR "Includes that break the layering:${violations}")
endif()
message(STATUS "Every include points down the layers")
