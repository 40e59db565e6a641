# The Windows programs' own resource: the program's icon (made from the
# shipped PNGs with icoutils' icotool, so Explorer, the task bar and Alt+Tab
# show Tarvik's face) and the version information Explorer's Properties show.
set(TARVIK_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/tarvik.ico)
set(tarvik_icon_pngs)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND tarvik_icon_pngs ${CMAKE_SOURCE_DIR}/data/icons/${size}x${size}/tarvik.png)
endforeach()
find_program(TARVIK_ICOTOOL icotool REQUIRED)
add_custom_command(OUTPUT ${TARVIK_WINDOWS_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
    COMMAND ${TARVIK_ICOTOOL} -c -o ${TARVIK_WINDOWS_ICON} ${tarvik_icon_pngs}
    DEPENDS ${tarvik_icon_pngs}
    COMMENT "Making the Windows icon")
add_custom_target(tarvik_windows_icon DEPENDS ${TARVIK_WINDOWS_ICON})

# tarvik_windows_resource(TARGET DESCRIPTION): TARGET's icon and version
# information, its file's name and DESCRIPTION (the words Explorer shows).
function(tarvik_windows_resource target description)
    set(TARVIK_RC_FILE_NAME ${target}${CMAKE_EXECUTABLE_SUFFIX})
    set(TARVIK_RC_DESCRIPTION ${description})
    set(TARVIK_RC_ICON ${TARVIK_WINDOWS_ICON})
    set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${TARVIK_WINDOWS_ICON})
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} tarvik_windows_icon)
endfunction()
