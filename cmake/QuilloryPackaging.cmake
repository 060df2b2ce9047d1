# The Windows archive (tools/package-windows.sh): `cpack` in the windows preset's build folder makes
# quillory-cli-<version>-windows-x64.zip of quillory-cli.exe, its manual page as text and the
# README.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME quillory-cli)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME quillory-cli-${PROJECT_VERSION}-windows-x64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

# The Debian package: `cpack` in a build folder makes quillory_<version>_<arch>.deb from the
# install rules. Its library dependencies are worked out by dpkg-shlibdeps (package dpkg-dev)
# from the installed programs, so they follow whatever the build links.
set(QUILLORY_PACKAGE_MAINTAINER "Quillory maintainers <maintainers@quillory.invalid>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "keeps the HTML Help project of an MFC application in step with its help IDs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLORY_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLORY_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Pages and folders are opened with the desktop's opener unless the profile names a program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The long description below the summary; CPack indents its lines and marks the empty one as
# Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillory reads HTMLDefines.h of an HTML Help project (.hhp) and lists every
dialog help ID (HIDD_...) beside every page of the project folder: whether
the page exists, its title, its last change, and whether the project file
and the contents file (.hhc) name it. It creates a help ID's page, registers
it in the project file and adds it to the contents file.

The package holds the window (quillory) and the command-line tool
(quillory-cli), whose check command reports where a help project has drifted
from its application, with an exit status for continuous integration.")

include(CPack)
