# SPDX-License-Identifier: MIT
# ---- Installation -------------------------------------------------------------------------
# The two programs, the desktop entry with its icon in the hicolor theme (drawn at build time
# by nimbrel-render: a Von Koch snowflake, finer at the larger sizes, and the same as SVG), the
# AppStream metadata that software centres show, and the man pages. `make install PREFIX=...`
# runs this, and so does the Debian package's build.
include(GNUInstallDirs)
install(TARGETS nimbrel nimbrel-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/com.korvat.nimbrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/com.korvat.nimbrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/nimbrel.1 desktop/nimbrel-render.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The help page the Help button opens; a copy beside the programs of the build, where a
# program run from the build finds it as an installed one finds the installed page.
configure_file(desktop/help.html ${CMAKE_BINARY_DIR}/share/nimbrel/help.html COPYONLY)
install(FILES desktop/help.html DESTINATION ${CMAKE_INSTALL_DATADIR}/nimbrel)

set(NIMBREL_ICON_OPTIONS --curve koch --frame 3 --seed 0 --curve-colour "#0b2a7a"
    --first-colour "#ffd84a" --second-colour "#ffffff")
set(NIMBREL_ICON_FILES)
foreach(size 16 24 32 48 64 128 256)
    if(size LESS 24)
        set(level 1)
    elseif(size LESS 48)
        set(level 2)
    elseif(size LESS 128)
        set(level 3)
    else()
        set(level 4)
    endif()
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/nimbrel.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND nimbrel-render ${NIMBREL_ICON_OPTIONS} --size ${size}x${size}
                --draw 0,0,${size},${size} --level ${level} -o ${icon}
        DEPENDS nimbrel-render VERBATIM)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND NIMBREL_ICON_FILES ${icon})
endforeach()
set(NIMBREL_SCALABLE_ICON ${CMAKE_BINARY_DIR}/icons/scalable/nimbrel.svg)
add_custom_command(OUTPUT ${NIMBREL_SCALABLE_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/scalable
    COMMAND nimbrel-render ${NIMBREL_ICON_OPTIONS} --size 256x256 --draw 0,0,256,256
            --level 4 --svg ${NIMBREL_SCALABLE_ICON}
    DEPENDS nimbrel-render VERBATIM)
install(FILES ${NIMBREL_SCALABLE_ICON}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(nimbrel-icons ALL DEPENDS ${NIMBREL_ICON_FILES} ${NIMBREL_SCALABLE_ICON})

# The desktop entry and the AppStream metadata pass their own validators with nothing to
# say, and agree with the project (scripts/check-metadata.sh); the set-up installs the
# validators.
set(NIMBREL_CHECK_METADATA ${CMAKE_SOURCE_DIR}/scripts/check-metadata.sh)
add_test(NAME desktop-entry-valid COMMAND ${NIMBREL_CHECK_METADATA} desktop-entry)
add_test(NAME metainfo-appstreamcli COMMAND ${NIMBREL_CHECK_METADATA} appstreamcli)
add_test(NAME metainfo-appstream-util COMMAND ${NIMBREL_CHECK_METADATA} appstream-util)
add_test(NAME metadata-agrees-with-project
         COMMAND ${NIMBREL_CHECK_METADATA} agreement ${PROJECT_VERSION})
# The man page tells the keys, the environment and the files a user meets.
add_test(NAME man-page-sections COMMAND sh -c
         "for word in '^\\.SH KEYS' '^\\.SH ENVIRONMENT' '^\\.SH FILES' 'Mouse wheel' \
              '^\\.BR Home' 'Ctrl+S' 'Ctrl+E' 'Ctrl+P' '^\\.B Alt' 'NIMBREL_UPDATE_URL' 'XDG_CONFIG_HOME' \
              'QT_SCALE_FACTOR' 'registry.sqlite3'; do \
            grep -q \"$word\" '${CMAKE_SOURCE_DIR}/desktop/nimbrel.1' || \
                { echo \"nimbrel.1 lacks $word\" >&2; exit 1; }; \
          done")
# Installing into a scratch prefix puts every file where a desktop looks for it.
add_test(NAME install-layout
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
