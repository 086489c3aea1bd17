# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# What this release is called: its version (project(VERSION)), the day it came out, and the
# application IDs a reseller may replace with -DWEFT_APP_ID=... like the maker settings.

# The day of the release named by PROJECT_VERSION: AppStream and the package changelog.
set(WEFT_RELEASE_DATE 2013-12-01)

set(WEFT_APP_ID "example.korvel_webbing.weftdensity" CACHE STRING
    "Reverse-DNS application ID of the calculator window")
set(WEFT_PLANNER_APP_ID "" CACHE STRING
    "Reverse-DNS application ID of the planner window (empty: WEFT_APP_ID ending in .weftplanner)")
set(WEFT_HOMEPAGE "" CACHE STRING
    "The programs' home page in their AppStream data (empty: MAKER_SITE_ADDRESS as https)")
set(WEFT_DOCS_URL "" CACHE STRING
    "Where the project's docs/ folder is published, for the AppStream screenshots (empty: WEFT_HOMEPAGE/weftdensity/docs)")

# An empty planner ID follows the calculator's; from here on the variable holds the ID in use.
if(NOT WEFT_PLANNER_APP_ID)
    string(REGEX REPLACE "\\.[^.]+$" ".weftplanner" WEFT_PLANNER_APP_ID "${WEFT_APP_ID}")
endif()
# AppStream and D-Bus both accept this form: lowercase parts, at least three of them.
foreach(id WEFT_APP_ID WEFT_PLANNER_APP_ID)
    if(NOT "${${id}}" MATCHES "^[a-z_][a-z0-9_]*(\\.[a-z_][a-z0-9_]*)(\\.[a-z_][a-z0-9_]*)+$")
        message(FATAL_ERROR "${id} must be a reverse-DNS ID in lowercase letters, digits and "
                            "underscores, such as com.example.weftdensity; it is \"${${id}}\"")
    endif()
endforeach()
if(WEFT_APP_ID STREQUAL WEFT_PLANNER_APP_ID)
    message(FATAL_ERROR "WEFT_APP_ID and WEFT_PLANNER_APP_ID must differ")
endif()

# The programs' home page, one address for the AppStream data and the package's control file.
function(weft_homepage out)
    set(page "${WEFT_HOMEPAGE}")
    if(NOT page)
        # Software centres warn about plain http; the maker's site is given as http://.
        string(REGEX REPLACE "^http:" "https:" page "${MAKER_SITE_ADDRESS}")
    endif()
    set(${out} "${page}" PARENT_SCOPE)
endfunction()

configure_file(${CMAKE_CURRENT_LIST_DIR}/release.h.in
    ${PROJECT_BINARY_DIR}/generated/packaging/release.h @ONLY)
