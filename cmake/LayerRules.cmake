# SPDX-License-Identifier: MIT
# ---- The layer rules, from the link graph ------------------------------------------------
# Each layer is a folder X with its library nimbrel_X; what a folder may include is what its
# library links, directly or through the libraries it links. The rules are written once, by
# the libraries' target_link_libraries: scripts/check-layers.sh reads them from the file
# nimbrel_write_layer_rules writes, and the tests (tests/CMakeLists.txt) link by the same
# graph.

# The nimbrel libraries TARGET links, directly or through others, in the order first met,
# without TARGET itself; in QT_OUT, TRUE when TARGET or one of them links Qt.
function(nimbrel_linked_libraries target out qt_out)
    set(pending ${target})
    set(found)
    set(links_qt FALSE)
    while(pending)
        list(POP_FRONT pending current)
        set(items)
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${current} ${property})
            if(linked)
                list(APPEND items ${linked})
            endif()
        endforeach()
        foreach(item IN LISTS items)
            # A static library's private links reach its users as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(item MATCHES "^Qt6::")
                set(links_qt TRUE)
            elseif(item MATCHES "^nimbrel_" AND NOT item STREQUAL target
                   AND NOT item IN_LIST found)
                list(APPEND found ${item})
                list(APPEND pending ${item})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
    set(${qt_out} ${links_qt} PARENT_SCOPE)
endfunction()

# The folders of the nimbrel libraries given (nimbrel_X is the folder X).
function(nimbrel_library_folders out)
    set(folders)
    foreach(library ${ARGN})
        string(REGEX REPLACE "^nimbrel_" "" folder ${library})
        list(APPEND folders ${folder})
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Writes FILE, a line a folder: the folder, "no-qt" or "qt" (whether its files may include a
# Qt header), and the folders it may include, its own first. The layers are given from the
# bottom up: QT_FREE, the half without Qt, then QT. A program's folder follows PROGRAMS with
# its target, and QT_FREE_PROGRAMS names the programs whose own files include no Qt header.
# Stops the configure step when a layer breaks the order: it links a layer given after it,
# a library that is no layer, or, in the half without Qt, Qt.
function(nimbrel_write_layer_rules file)
    cmake_parse_arguments(ARG "" "" "QT_FREE;QT;PROGRAMS;QT_FREE_PROGRAMS" ${ARGN})
    set(text "# What each folder may include: written at configure time from the libraries'\n")
    string(APPEND text "# links by cmake/LayerRules.cmake, read by scripts/check-layers.sh.\n")
    string(APPEND text "# folder, no-qt or qt, the folders it may include\n")
    set(below)
    foreach(layer IN LISTS ARG_QT_FREE ARG_QT)
        set(library nimbrel_${layer})
        if(NOT TARGET ${library})
            message(FATAL_ERROR "layer ${layer}: no library ${library}")
        endif()
        get_target_property(source_dir ${library} SOURCE_DIR)
        if(NOT source_dir STREQUAL "${PROJECT_SOURCE_DIR}/${layer}")
            message(FATAL_ERROR "${library} is made in ${source_dir}, not in ${layer}/")
        endif()
        nimbrel_linked_libraries(${library} libraries links_qt)
        nimbrel_library_folders(folders ${libraries})
        foreach(folder IN LISTS folders)
            if(NOT folder IN_LIST below)
                message(FATAL_ERROR "${library} links nimbrel_${folder}, which is no layer below "
                                    "${layer} (the root CMakeLists.txt lists them bottom up)")
            endif()
        endforeach()
        set(qt qt)
        if(layer IN_LIST ARG_QT_FREE)
            set(qt no-qt)
            if(links_qt)
                message(FATAL_ERROR "${library} links Qt, but ${layer}/ is in the half without Qt")
            endif()
        endif()
        list(JOIN folders " " allowed)
        string(STRIP "${layer} ${qt} ${layer} ${allowed}" line)
        string(APPEND text "${line}\n")
        list(APPEND below ${layer})
    endforeach()
    set(programs ${ARG_PROGRAMS})
    while(programs)
        list(POP_FRONT programs folder target)
        nimbrel_linked_libraries(${target} libraries links_qt)
        nimbrel_library_folders(folders ${libraries})
        set(qt qt)
        if(folder IN_LIST ARG_QT_FREE_PROGRAMS)
            set(qt no-qt)
        endif()
        list(JOIN folders " " allowed)
        string(STRIP "${folder} ${qt} ${folder} ${allowed}" line)
        string(APPEND text "${line}\n")
    endwhile()
    file(WRITE ${file} "${text}")
endfunction()
