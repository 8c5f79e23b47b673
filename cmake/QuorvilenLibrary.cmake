# quorvilen_expose_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder> <header>...)
# Makes the given headers of <folder> (relative to the source root) includable
# as "<folder>/X.h" by target and, with PUBLIC or INTERFACE, by whatever links
# it. Each target's headers sit in a tree of links of their own under the
# build folder; the source root itself is on no include path, so a file that
# includes a header of a library it does not link fails to compile.
function(quorvilen_expose_headers target scope folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    # Links of headers removed since the last run would still compile.
    file(REMOVE_RECURSE ${root}/${folder})
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${ARGN})
        get_filename_component(name ${header} NAME)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${name} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# quorvilen_rerun_moc_on_new_files(<target> "<sources>")
# For a target whose sources are found by glob. Ninja reruns moc only for the
# headers it knew at the last run, so a header added since would link without
# its meta-object code: when the file list changes, the next build runs moc
# afresh.
function(quorvilen_rerun_moc_on_new_files target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.list)
    set(old_list "")
    if(EXISTS ${list_file})
        file(READ ${list_file} old_list)
    endif()
    if(NOT old_list STREQUAL "${sources}")
        file(WRITE ${list_file} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# quorvilen_library(<name> [LINK <targets>...])
# A subsystem folder's static library from every source in the folder, its
# headers exposed to what links it. Listing by glob keeps parallel work in one
# folder from colliding on this file.
function(quorvilen_library name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    quorvilen_rerun_moc_on_new_files(${name} "${sources}")
    set(headers ${sources})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(cpp)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        quorvilen_expose_headers(${name} PUBLIC ${folder} ${headers})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
        quorvilen_expose_headers(${name} INTERFACE ${folder} ${headers})
    endif()
endfunction()
