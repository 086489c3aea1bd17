# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# Read by cpack before it packages. CPack's DEB generator finds the package's Depends with
# dpkg-shlibdeps, which reads the programs through file; missing either, it only notes so
# and writes a package with an empty Depends, which apt installs and whose programs then
# cannot find their Qt libraries.
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(tool_package IN ITEMS "dpkg-shlibdeps:dpkg-dev" "file:file")
        string(REPLACE ":" ";" tool_package "${tool_package}")
        list(GET tool_package 0 tool)
        list(GET tool_package 1 package)
        # Through PATH alone, as a shell finds a tool.
        find_program(weft_tool_${tool} ${tool} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
        if(NOT weft_tool_${tool})
            message(FATAL_ERROR "${tool} not found: install the package ${package}, without it "
                                "the .deb would depend on nothing")
        endif()
    endforeach()
endif()
