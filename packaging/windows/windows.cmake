# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# weft_windows_resources(TARGET ICON file DESCRIPTION text): the program's icon, its version
# information (from project(VERSION), the product and the maker) and its manifest
# (per-monitor DPI awareness, UTF-8 as the ANSI code page, common controls 6).
function(weft_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 WEFT_RC "" "ICON;DESCRIPTION" "")
    set(WEFT_RC_NAME ${target})
    set(WEFT_RC_MANIFEST ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.manifest)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${WEFT_RC_ICON} ${WEFT_RC_MANIFEST})
endfunction()
