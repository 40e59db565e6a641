# Run by cpack on the staged package, after the strip of CPACK_STRIP_FILES:
# takes out of each ELF file the compiler's .comment and the .note section a
# stripped binary has no use for, as Debian's own packages do.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(f IN LISTS staged)
    file(READ "${f}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note "${f}"
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "objcopy failed on ${f}")
        endif()
    endif()
endforeach()
