# cpack -G DEB makes two packages of the installation under /usr:
# - nimbra_VERSION_ARCH.deb, the programs stripped, depending on the Debian packages of
#   the shared libraries they link (found by dpkg-shlibdeps, package dpkg-dev);
# - nimbra-dbgsym_VERSION_ARCH.deb, their debug symbols (see cmake/BinaryInstall.cmake).
# lintian passes both; packaging/lintian-overrides says why for what it would mention.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nimbra)
set(CPACK_PACKAGE_VENDOR "the NIMBRA developers")
set(CPACK_PACKAGE_CONTACT "NIMBRA maintainers <nimbra@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://nimbra.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main dbgsym)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Each package's description below starts with its own summary line, so no summary of the
# whole is put before them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME nimbra)
set(CPACK_DEBIAN_MAIN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_MAIN_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_MAIN_DESCRIPTION "plotter of weather-radar summary data on a map of your home city
NIMBRA plots downloaded weather-radar summary data (/L data) on a 16-colour
map centred on your home city, with six neighbouring cities, range rings and
four echo levels. The plotter zepho magnifies the map in four steps, saves
plots as frames and replays them as a motion loop, shows text files and has
weather calculators and a barometric forecast; zepsetup sets the home city,
the neighbours and the colours; zeptol deletes old files and shows saved
frames; zepimport turns point data (CSV) into /L data files. The programs run
in a window, on a terminal, or headless from a script, and come with a sample
working directory.")

set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME nimbra-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "nimbra (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DBGSYM_DESCRIPTION "debug symbols for nimbra
The function names and line tables of the programs and the window module of
the package nimbra, for reading a crash of the stripped programs.")
