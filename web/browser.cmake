# A browser build (emcmake, see scripts/web.sh): the game compiled to WebAssembly against the
# SDL2 family that web/deps.sh built from Debian's sources (found through CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH; the latter keeps emscripten's own stand-in SDL2 package out). The asset
# tools are programs of this machine, so they do not build here: the data comes ready from a
# desktop build's `web_data` target (OVRA_WEB_DATA). Included from the top CMakeLists.txt in
# place of the desktop's dependencies, tools, installation and tests.
set(OVRA_WEB_DATA "" CACHE PATH "The desktop build's web data folder (its web_data target)")
set(OVRA_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the static site is written")
if(NOT OVRA_WEB_DATA OR NOT EXISTS "${OVRA_WEB_DATA}/atlas.json")
    message(FATAL_ERROR "OVRA_WEB_DATA must name a desktop build's web-data folder (bash scripts/web.sh makes one)")
endif()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED)
# The backends link the family under the desktop's name for it; the libraries are linked by
# path (an -lSDL2_mixer on an em++ line would become emscripten's downloading port instead).
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static
                      SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)

# In the page's file system: the data at /data (the binary's default), the fonts at /fonts.
set(OVRA_DATA_DIR /data)
set(OVRA_FONT_DIR /fonts CACHE PATH "" FORCE)
add_subdirectory(src)
add_subdirectory(web)
