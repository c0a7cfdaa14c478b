# Checks that every include of the program's own headers points down the
# layers named below: each layer's folder includes only the folders before it
# in the stack, and no files include each other round a circle (a header and
# its .cpp count as one unit). On top of the stack, the card tool and the back
# ends: a back end sees the stack without the application and nothing of
# another back end; only its main.cpp, which hands the application to the
# program, may reach the application. The headers of one operating system
# stay in that system's files: windows.h and its kin in *_win32.cpp and the
# Windows back end, the POSIX ones in *_posix.cpp and the Linux back end, so
# that every other file builds for both.
# Run as: cmake -DSOURCE_DIR=<project root> -P include_layers.cmake
# Included with INCLUDE_LAYERS_NAMES_ONLY set, it only names the layers (its
# self-test, include_layers_self_test.cmake, builds its trees from them).

cmake_minimum_required(VERSION 3.22)

# The layers, one folder each. The stack from the bottom up: each layer sees
# itself and the ones before it.
set(stack errors os values screen presentation keyboard platform app)
set(application app)
# On top of the stack, side by side: the card tool sees all of it; a back end
# sees the stack without the application, and itself.
set(card_tool cardtool)
set(posix_back_end backend_linux)     # the Linux back end, which sees the POSIX headers too
set(windows_back_end backend_win32)  # the Windows back end, which sees windows.h too
set(layers ${stack} ${card_tool} ${posix_back_end} ${windows_back_end})
if(INCLUDE_LAYERS_NAMES_ONLY)
  return()
endif()

set(below "")
foreach(layer IN LISTS stack)
  list(APPEND below ${layer})
  set(allowed_${layer} ${below})
endforeach()
set(allowed_${card_tool} ${stack} ${card_tool})
set(below_application ${stack})
list(REMOVE_ITEM below_application ${application})
foreach(back_end ${posix_back_end} ${windows_back_end})
  set(allowed_${back_end} ${below_application} ${back_end})
endforeach()

# A folder's name as an include names it: letters, digits and underscores.
set(folder_name "[A-Za-z0-9_]+")

set(violations "")

set(windows_headers "windows|shellapi|timeapi|mmsystem|mmreg|winbase|winuser|wingdi|io")
set(posix_headers "unistd|fcntl|dlfcn|pthread|sys/[a-z_]+")

function(check_system_headers source name)
  file(STRINGS ${source} windows_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${windows_headers})\\.h>")
  if(windows_includes AND NOT name MATCHES "(_win32\\.cpp|^${windows_back_end}/.*)$")
    string(APPEND violations "\n  ${name}: ${windows_includes} (only *_win32.cpp files and ${windows_back_end} see Windows)")
  endif()
  file(STRINGS ${source} posix_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(${posix_headers})\\.h>")
  # Windows' C library has an fcntl.h of its own, with the _O_ modes of _setmode.
  if(name MATCHES "_win32\\.cpp$")
    list(FILTER posix_includes EXCLUDE REGEX "<fcntl\\.h>")
  endif()
  if(posix_includes AND NOT name MATCHES "(_posix\\.cpp|^${posix_back_end}/.*)$")
    string(APPEND violations "\n  ${name}: ${posix_includes} (only *_posix.cpp files and ${posix_back_end} see POSIX)")
  endif()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

function(check_layer layer)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "no sources found in ${layer}")
  endif()
  foreach(source ${sources})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    set(allowed ${allowed_${layer}})
    if(name MATCHES "^(${posix_back_end}|${windows_back_end})/main\\.cpp$")
      list(APPEND allowed ${application})
    endif()
    check_system_headers(${source} ${name})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${folder_name}/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"(${folder_name})/.*" "\\1" target "${line}")
      if(NOT target IN_LIST allowed)
        string(APPEND violations "\n  ${name}: ${line} (a ${layer} file may include only: ${allowed})")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS layers)
  check_layer(${layer})
endforeach()

# Circles: a unit (a header with its .cpp) that includes another unit which,
# through any chain, includes it back. Units that include nothing still left
# are peeled off until none is; what stays is on a circle or leads into one.
set(units "")
foreach(folder IN LISTS layers)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${name}")
    string(MAKE_C_IDENTIFIER "${unit}" key)
    list(APPEND units ${unit})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${folder_name}/[A-Za-z0-9_/]+\\.h\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\\.h\".*" "\\1" target "${line}")
      if(NOT target STREQUAL unit)
        list(APPEND uses_${key} ${target})
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)
set(remaining ${units})
set(peeled TRUE)
while(peeled)
  set(peeled FALSE)
  set(still_left "")
  foreach(unit ${remaining})
    string(MAKE_C_IDENTIFIER "${unit}" key)
    set(waits FALSE)
    foreach(target IN LISTS uses_${key})
      if(target IN_LIST remaining)
        set(waits TRUE)
        break()
      endif()
    endforeach()
    if(waits)
      list(APPEND still_left ${unit})
    else()
      set(peeled TRUE)
    endif()
  endforeach()
  set(remaining ${still_left})
endwhile()
foreach(unit ${remaining})
  string(MAKE_C_IDENTIFIER "${unit}" key)
  string(APPEND violations "\n  ${unit}: on or leading into a circle of includes (it includes: ${uses_${key}})")
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that break the layering:${violations}")
endif()
message(STATUS "Every include points down the layers")
