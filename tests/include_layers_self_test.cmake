# The include test's own test: include_layers.cmake run on small trees made
# of its layers' folders in WORK_DIR. The clean tree, which holds each kind of
# include the layers allow, passes; a copy with one planted violation fails
# and names the planted file, for each kind of violation.
# Run as: cmake -DSCRIPT=<include_layers.cmake> -DWORK_DIR=<scratch folder> -P include_layers_self_test.cmake

cmake_minimum_required(VERSION 3.22)

set(INCLUDE_LAYERS_NAMES_ONLY TRUE)
include(${SCRIPT})

# A header per layer. Down the stack each includes the one below it; the
# card tool the application, each back end the layer below the application,
# its own folder, and from its main.cpp the application. Each system's
# headers in its own files.
function(write_clean_tree tree)
  set(below "")
  foreach(layer IN LISTS stack)
    set(text "")
    if(below)
      set(text "#include \"${below}/${below}.h\"\n")
    endif()
    file(WRITE ${tree}/${layer}/${layer}.h "${text}")
    file(WRITE ${tree}/${layer}/${layer}.cpp "#include \"${layer}/${layer}.h\"\n")
    if(NOT layer STREQUAL application)
      set(below_application ${layer})
    endif()
    set(below ${layer})
  endforeach()
  file(WRITE ${tree}/${card_tool}/${card_tool}.h "#include \"${application}/${application}.h\"\n")
  foreach(back_end ${posix_back_end} ${windows_back_end})
    file(WRITE ${tree}/${back_end}/window.h "#include \"${below_application}/${below_application}.h\"\n")
    file(WRITE ${tree}/${back_end}/${back_end}.cpp "#include \"${back_end}/window.h\"\n")
    file(WRITE ${tree}/${back_end}/main.cpp "#include \"${application}/${application}.h\"\n")
  endforeach()
  file(APPEND ${tree}/${posix_back_end}/${posix_back_end}.cpp "#include <pthread.h>\n")
  file(APPEND ${tree}/${windows_back_end}/${windows_back_end}.cpp "#include <windows.h>\n")
  file(WRITE ${tree}/os/files_posix.cpp "#include <unistd.h>\n")
  file(WRITE ${tree}/os/files_win32.cpp "#include <windows.h>\n#include <fcntl.h>\n")
endfunction()

# Runs the include test on the tree; sets `passed` and `said` (its output).
function(run_include_test tree)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SCRIPT}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(result EQUAL 0)
    set(passed TRUE PARENT_SCOPE)
  else()
    set(passed FALSE PARENT_SCOPE)
  endif()
  set(said "${output}${errors}" PARENT_SCOPE)
endfunction()

set(faults "")
file(REMOVE_RECURSE ${WORK_DIR})

write_clean_tree(${WORK_DIR}/clean)
run_include_test(${WORK_DIR}/clean)
if(NOT passed)
  string(APPEND faults "\nthe clean tree failed:\n${said}")
endif()

# plant(CASE PATH TEXT [PATH TEXT...]): the clean tree with these files
# added must fail, naming the first of them.
function(plant case first_path)
  set(tree ${WORK_DIR}/${case})
  write_clean_tree(${tree})
  set(files ${first_path} ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${tree}/${path} "${text}\n")
  endwhile()
  run_include_test(${tree})
  string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${first_path}")
  if(passed)
    string(APPEND faults "\n${case}: passed")
  elseif(NOT said MATCHES "Includes that break the layering" OR NOT said MATCHES "\n +${unit}(\\.h|\\.cpp)?: ")
    string(APPEND faults "\n${case}: failed without naming ${first_path}:\n${said}")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

plant(up_the_layers values/upward.h "#include \"${application}/${application}.h\"")
plant(into_a_folder_named_with_digits platform/window_user.cpp "#include \"backend_win32/window.h\"")
plant(a_windows_header_astray screen/console.cpp "#include <windows.h>")
plant(a_posix_header_astray keyboard/key_wait.cpp "#include <unistd.h>")
plant(a_circle screen/circle_a.h "#include \"screen/circle_b.h\""
               screen/circle_b.h "#include \"screen/circle_a.h\"")

if(faults)
  message(FATAL_ERROR "The include test misjudged:${faults}")
endif()
message(STATUS "The include test passes the clean tree and fails each planted violation")
