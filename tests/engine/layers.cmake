# Checks that includes point down the layers: the engine includes no backend and no game header;
# the SDL backend includes the engine only; the headless backend the engine and, for fonts and
# screenshots, the SDL backend; the browser backend the engine and the SDL pieces it reuses; the
# game includes no backend and never SDL or emscripten. The game folders themselves point one
# way, each including only those before it in `game_folders`:
#   save → startup → stages → screens → run
# (the settings file knows no game; the Game and its state know no level's scenery; the scenery
# knows no screen; the screens know no run; the run, on top, drives the stages, puts up its HUD
# and panels and is told of the player's answers through small interfaces in the folders below).
# Run by CTest:
#   cmake -DSRC=<repo>/src -P layers.cmake
if(NOT SRC)
    message(FATAL_ERROR "usage: cmake -DSRC=<source folder> -P layers.cmake")
endif()

set(game_folders save startup stages screens run) # lowest first
set(failures "")

# check(<files> <what may not be included, as a regular expression> <why>)
function(check files forbidden why)
    foreach(file IN LISTS files)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "${forbidden}")
                file(RELATIVE_PATH rel ${SRC} ${file})
                list(APPEND failures "src/${rel}: ${line}  (${why})")
            endif()
        endforeach()
    endforeach()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

string(JOIN "|" game_alt ${game_folders})
set(game_or_app "\"(${game_alt}|app)/")

file(GLOB engine_files ${SRC}/engine/*.hpp ${SRC}/engine/*.cpp)
check("${engine_files}" "\"engine/(sdl|headless|browser)/|${game_or_app}|<SDL|<fontconfig|<emscripten"
      "the engine knows no backend and no game")

file(GLOB_RECURSE sdl_files ${SRC}/engine/sdl/*.hpp ${SRC}/engine/sdl/*.cpp)
check("${sdl_files}" "\"engine/(headless|browser)/|${game_or_app}" "the SDL backend includes the engine only")

file(GLOB_RECURSE headless_files ${SRC}/engine/headless/*.hpp ${SRC}/engine/headless/*.cpp)
check("${headless_files}" "\"engine/browser/|${game_or_app}"
      "the headless backend includes the engine and the SDL backend only")

file(GLOB_RECURSE browser_files ${SRC}/engine/browser/*.hpp ${SRC}/engine/browser/*.cpp)
check("${browser_files}" "\"engine/headless/|${game_or_app}"
      "the browser backend includes the engine and the SDL backend only")

set(game_files "")
foreach(folder IN LISTS game_folders)
    file(GLOB_RECURSE found ${SRC}/${folder}/*.hpp ${SRC}/${folder}/*.cpp)
    list(APPEND game_files ${found})
endforeach()
check("${game_files}" "\"engine/(sdl|headless|browser)/|\"app/|<SDL|<fontconfig|<emscripten"
      "the game includes no backend")

# Each game folder includes none of the folders above it.
set(above ${game_folders})
foreach(folder IN LISTS game_folders)
    list(REMOVE_AT above 0)
    if(above)
        file(GLOB_RECURSE found ${SRC}/${folder}/*.hpp ${SRC}/${folder}/*.cpp)
        string(JOIN "|" above_alt ${above})
        check("${found}" "\"(${above_alt})/" "${folder} includes only the game folders below it")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "includes against the layers:\n${text}")
endif()
list(LENGTH engine_files n1)
list(LENGTH sdl_files n2)
list(LENGTH headless_files n3)
list(LENGTH game_files n4)
list(LENGTH browser_files n5)
message(STATUS "layers hold: ${n1} engine, ${n2} SDL, ${n3} headless, ${n5} browser and ${n4} game files")
