# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT

# The Debian package: `cpack -G DEB` in the build folder writes weftdensity_VERSION_ARCH.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME weftdensity)
set(CPACK_PACKAGE_VENDOR "${MAKER_FULL_NAME}")
set(CPACK_PACKAGE_CONTACT "${WEFT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WEFT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
weft_homepage(CPACK_DEBIAN_PACKAGE_HOMEPAGE)
# Depends from the libraries the programs link, as dpkg-shlibdeps finds them; without
# dpkg-shlibdeps or file CPack would leave Depends empty, so packaging stops then.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb_tools.cmake)
# Every caption is Chinese: without a CJK font both windows show boxes only.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
# Qt's own dialogs in the planner are Chinese from qt6-translations-l10n.
# The menus open pages and mail with xdg-open and start the first desktop calculator found.
# apt installs the first alternative where none is there: the light ones come first.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, xdg-utils, galculator | mate-calc | qalculate-gtk | kcalc | gnome-calculator | x11-apps")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
weftdensity is a small window in Simplified Chinese for technicians of
narrow-fabric (webbing) looms, whose weft density is set by two change
gears. Choose the tooth counts of gears A and B and the idler arrangement,
and read the picks per centimetre and per inch.
.
weftplan answers the reverse question on the command line: which gears, in
which idler arrangement, come closest to the density a tape needs. It
charts a gear set, ranks the settings near a target, suggests the one gear
to buy, and calibrates against a density counted on the tape.
.
weftplanner is the same planner as a window: answers live as the target
and the gear sets change, a coverage chart of the gear set, calibration,
and a density sheet to print for the loom.]=])
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
