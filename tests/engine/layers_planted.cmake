# A test of the include-layer check itself: it passes on a small tree whose includes point down,
# and fails, naming the file, once one include pointing up is planted in it. Run by CTest:
#   cmake -DCHECK=<repo>/tests/engine/layers.cmake -DWORK=<scratch folder> -P layers_planted.cmake
if(NOT CHECK OR NOT WORK)
    message(FATAL_ERROR "usage: cmake -DCHECK=<layers.cmake> -DWORK=<scratch folder> -P layers_planted.cmake")
endif()

set(tree ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
# One file per game folder, each including the folder below it, and an engine file.
file(WRITE ${tree}/engine/world.hpp "#pragma once\n")
file(WRITE ${tree}/save/store.hpp "#pragma once\n#include \"engine/world.hpp\"\n")
file(WRITE ${tree}/startup/game.hpp "#pragma once\n#include \"save/store.hpp\"\n")
file(WRITE ${tree}/stages/scenery.hpp "#pragma once\n#include \"startup/game.hpp\"\n")
file(WRITE ${tree}/screens/panel.hpp "#pragma once\n#include \"stages/scenery.hpp\"\n")
file(WRITE ${tree}/run/balloon.cpp "#include \"screens/panel.hpp\"\n#include \"save/store.hpp\"\n")

function(run_check expect_failure what)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${tree} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(expect_failure AND rc EQUAL 0)
        message(FATAL_ERROR "the check passed ${what}:\n${out}${err}")
    endif()
    if(NOT expect_failure AND NOT rc EQUAL 0)
        message(FATAL_ERROR "the check failed ${what}:\n${out}${err}")
    endif()
    set(check_output "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(FALSE "on a tree whose includes point down")

# Planted: the scenery includes a screen.
file(APPEND ${tree}/stages/scenery.hpp "#include \"screens/panel.hpp\"\n")
run_check(TRUE "with a stage including a screen")
if(NOT check_output MATCHES "src/stages/scenery.hpp: #include \"screens/panel.hpp\"")
    message(FATAL_ERROR "the check did not name the planted include:\n${check_output}")
endif()

file(WRITE ${tree}/stages/scenery.hpp "#pragma once\n#include \"startup/game.hpp\"\n")
file(APPEND ${tree}/save/store.hpp "#  include \"startup/game.hpp\"\n")
run_check(TRUE "with the settings file including the Game")
if(NOT check_output MATCHES "src/save/store.hpp")
    message(FATAL_ERROR "the check did not name the planted include:\n${check_output}")
endif()

file(REMOVE_RECURSE ${WORK})
message(STATUS "the layer check passes a downward tree and fails on both planted includes")
