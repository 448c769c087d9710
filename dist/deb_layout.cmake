# Run by CPack on the staged tree of the Debian package (CPACK_PRE_BUILD_SCRIPTS), after the
# install and before the package is made: the shape Debian gives a game. The binary goes to
# /usr/games (it finds its data in ../share/ovra-balloon from there, as from bin/), stripped by
# CPACK_STRIP_FILES; the man page and the changelog are compressed as dpkg expects; the copyright
# file joins them. `cmake --install` alone keeps the plain prefix layout (bin/).
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
if(NOT EXISTS ${usr}/bin/ovra-balloon)
    message(FATAL_ERROR "deb_layout: no ${usr}/bin/ovra-balloon to move")
endif()
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/ovra-balloon ${usr}/games/ovra-balloon)
file(GLOB left ${usr}/bin/*)
if(NOT left)
    file(REMOVE_RECURSE ${usr}/bin)
endif()

function(gzip_into source target)
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "deb_layout: gzip ${source} failed")
    endif()
    file(CHMOD ${target} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

set(man ${usr}/share/man/man6/ovra-balloon.6)
gzip_into(${man} ${man}.gz)
file(REMOVE ${man})

set(doc ${usr}/share/doc/ovra-balloon)
file(MAKE_DIRECTORY ${doc})
gzip_into(${CPACK_OVRA_DIST_DIR}/changelog ${doc}/changelog.gz)
file(COPY_FILE ${CPACK_OVRA_DIST_DIR}/copyright ${doc}/copyright)
file(CHMOD ${doc}/copyright PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
