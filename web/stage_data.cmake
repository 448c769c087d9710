# Makes the browser's copy of a desktop build's data: the atlas with its on-demand pages at half
# their pixels (ovra-atlas-halve: the shared page and the fonts' stay whole, and the balloon and
# the characters move onto whole pages of their own, sharp_sprites.txt; the pages a run draws
# together go onto one page, merged_pages.txt), every sound
# and piece of music as Ogg Vorbis (decoded in the page by SDL2_mixer's built-in decoder), and the
# audio index naming the Ogg files. Only what changed is written again; files no longer in the
# data go.
# Last, the data is split into the first download and the packs that come after the title
# (pack_streams.mjs): OUT/first/ and OUT/packs/.
#   cmake -DDATA=<build>/data -DOUT=<build>/web-data -DOGGENC=<oggenc> -DHALVE=<ovra-atlas-halve>
#         -DNODE=<node> -DSPRITES=<assets/sprites/sprites.txt> -P stage_data.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v DATA OUT OGGENC HALVE NODE SPRITES)
    if(NOT ${v})
        message(FATAL_ERROR "stage_data.cmake needs -D${v}=...")
    endif()
endforeach()
# Vorbis quality (-1 to 10): effects are short and keep more; the music loops are most of the
# download, so they go at half the sample rate (sound up to 11 kHz: a cleaner cut than the
# encoder's own at a lower quality), which SDL2_mixer converts back as it plays.
set(EFFECT_QUALITY 3)
set(MUSIC_QUALITY 0)
set(MUSIC_RATE 22050)

file(MAKE_DIRECTORY ${OUT}/audio)
execute_process(COMMAND ${HALVE} ${DATA} ${OUT} --keep spr_font_score --keep spr_badge_first_flight
                        --first-screen ${CMAKE_CURRENT_LIST_DIR}/first_screen.txt
                        --sharp ${CMAKE_CURRENT_LIST_DIR}/sharp_sprites.txt
                        --merge ${CMAKE_CURRENT_LIST_DIR}/merged_pages.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ovra-atlas-halve failed")
endif()

file(READ ${DATA}/audio/index.json index)
string(JSON count LENGTH "${index}")
set(kept "index.json")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON name MEMBER "${index}" ${i})
        string(JSON wav GET "${index}" ${name} file)
        string(JSON music GET "${index}" ${name} music)
        string(REGEX REPLACE "\\.wav$" ".ogg" ogg "${wav}")
        string(JSON index SET "${index}" ${name} file "\"${ogg}\"")
        list(APPEND kept ${ogg})
        if(music)
            set(how -q ${MUSIC_QUALITY} --resample ${MUSIC_RATE})
        else()
            set(how -q ${EFFECT_QUALITY})
        endif()
        # Encoded again when the sound changed, or how sounds are encoded (this file).
        if(NOT EXISTS ${OUT}/audio/${ogg} OR ${DATA}/audio/${wav} IS_NEWER_THAN ${OUT}/audio/${ogg}
           OR CMAKE_CURRENT_LIST_FILE IS_NEWER_THAN ${OUT}/audio/${ogg})
            execute_process(COMMAND ${OGGENC} -Q ${how} -o ${OUT}/audio/${ogg}.part ${DATA}/audio/${wav}
                            RESULT_VARIABLE rc)
            if(NOT rc EQUAL 0)
                message(FATAL_ERROR "oggenc failed on ${wav}")
            endif()
            file(RENAME ${OUT}/audio/${ogg}.part ${OUT}/audio/${ogg})
        endif()
    endforeach()
endif()
file(GLOB old RELATIVE ${OUT}/audio ${OUT}/audio/*)
foreach(f IN LISTS old)
    if(NOT f IN_LIST kept)
        file(REMOVE ${OUT}/audio/${f})
    endif()
endforeach()
file(CONFIGURE OUTPUT ${OUT}/audio/index.json CONTENT "${index}\n")

execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/pack_streams.mjs ${OUT} ${SPRITES}
                        ${CMAKE_CURRENT_LIST_DIR}/first_screen.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pack_streams.mjs failed")
endif()
