# The files of units that differ by system: Unit_win.cpp on Windows,
# Unit_posix.cpp elsewhere, each beside the unit's shared header.
function(tarvik_per_system out)
    set(files)
    foreach(unit ${ARGN})
        if(WIN32)
            list(APPEND files ${unit}_win.cpp)
        else()
            list(APPEND files ${unit}_posix.cpp)
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
