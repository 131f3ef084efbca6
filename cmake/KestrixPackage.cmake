# The Debian package: `cpack -G DEB` in a Release build folder makes
# kestrix_<version>_<arch>.deb from what `cmake --install` installs under
# /usr. scripts/package.sh is the way to run it.
set(KESTRIX_HOMEPAGE "https://github.com/kestrix/kestrix" CACHE STRING "The project's home page, for the package and AppStream")
set(KESTRIX_SCREENSHOT_URL "https://raw.githubusercontent.com/kestrix/kestrix/main/docs/screenshots/main-window.png"
    CACHE STRING "Where software centres fetch the main window's screenshot (docs/screenshots/main-window.png)")
set(KESTRIX_PACKAGE_MAINTAINER "Kestrix developers <kestrix@example.org>" CACHE STRING
    "The package's Maintainer field: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrix)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Kestrix developers")
set(CPACK_PACKAGE_CONTACT "${KESTRIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for flash images of classic Nokia phones")
# Lines under 80 characters, as Debian's description field wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kestrix edits the flash images (.fls/.bin dumps) of classic Nokia phones"
  "such as the 3310, 5110, 6210 and 8210: their bitmap fonts, language texts,"
  "ringtones, operator names and menu pictures. Saving recomputes every check"
  "value the phone verifies, so an edited image is exact to the byte."
  ""
  "The package holds the Qt editor, kestrix, and the command-line tool"
  "kestrix-cli, which does the same work in scripts without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Files 0644 and folders 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kestrix_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTRIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KESTRIX_HOMEPAGE}")
# The libraries the programs link, as dpkg-shlibdeps finds them, plus Qt's
# platform plugins, which the editor loads at run time to show a window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own catalogues translate its standard buttons and dialogs (Save,
# Cancel, the file dialog) when the editor runs in German, Russian or
# Polish; without them those stay English and the rest is translated.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
