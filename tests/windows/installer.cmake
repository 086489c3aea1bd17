# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# The setup program under Wine: the one weft_setup built from the staged folder, and an older
# one the test builds itself from the same folder for the upgrade. Needs
# packaging/windows/installer.cmake included first.
add_test(NAME windows_installer
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/installer_test.py
            --stage ${WEFT_STAGE_DIR} --setup ${WEFT_SETUP_EXE} --version ${PROJECT_VERSION}
            ${WEFT_INSTALLER_OPTIONS} --artifacts ${PROJECT_BINARY_DIR})
# Mostly waiting on Wine: about 4 minutes here, more on a small machine busy with other tests.
set_tests_properties(windows_installer PROPERTIES LABELS windows TIMEOUT 1200
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
