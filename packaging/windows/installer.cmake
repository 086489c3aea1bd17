# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# The Windows setup program, made from the staged program folder that scripts/windows.sh
# writes: `cmake --build build-windows --target weft_setup` writes
# weftdensity-VERSION-windows-x64-setup.exe beside the zip. Included by the Windows build
# once the release and maker settings are known.

find_program(WEFT_MAKENSIS makensis)
if(NOT WEFT_MAKENSIS)
    message(FATAL_ERROR "makensis not found: the Windows setup program needs Debian's nsis")
endif()
set(WEFT_STAGE_DIR ${PROJECT_BINARY_DIR}/weftdensity-${PROJECT_VERSION}-windows-x64)
set(WEFT_SETUP_EXE ${WEFT_STAGE_DIR}-setup.exe)
# The shortcuts' names and AppUserModelIDs and the Uninstall entry's publisher: the build's.
set(WEFT_INSTALLER_OPTIONS
    --app-id ${WEFT_APP_ID} --planner-app-id ${WEFT_PLANNER_APP_ID}
    --publisher ${MAKER_FULL_NAME} --title ${PRODUCT_TITLE} --planner-title 织带齿轮规划)
add_custom_target(weft_setup
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make_installer.sh ${WEFT_INSTALLER_OPTIONS}
            ${WEFT_STAGE_DIR} ${PROJECT_VERSION} ${WEFT_SETUP_EXE}
    VERBATIM COMMENT "Building the setup program from ${WEFT_STAGE_DIR}")
