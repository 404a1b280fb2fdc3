# The Debian package: `cpack -G DEB` in a build folder packs what the
# install rules install (both programs, the desktop files, the manual pages
# and the shell completion) under /usr into zelmar_<version>-1_<arch>.deb.
# Tests, fuzz replays and benchmarks have no install rule, so they never
# enter it. The libraries it needs are found by dpkg-shlibdeps from the
# programs themselves, so Depends follows whatever the build linked.
#
# The desktop's caches (MIME types, desktop entries, icons, manual index)
# are refreshed by the triggers of the Debian packages that own them, so the
# package has no maintainer scripts.
# Packing (and installing) never builds: it takes the build tree as it is,
# so a package test that runs beside other tests can never relink a program
# another test is starting. Build first, then pack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(ZELMAR_PACKAGE_MAINTAINER "Zelmar maintainers <maintainers@zelmar.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${ZELMAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file encoder with and without a password")
# The long description; CPack puts the summary above it and indents it as
# the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Encodes a file into a .zlm file and decodes it back, in a window with a
Russian-language interface (zelmar) or from a terminal (zelmar-cli).

Three methods: a byte-pair swap with a checksum and no key; Rijndael with
256-bit blocks and a key from the password; both in turn. The .zlm files
are the ones the Windows version of the program writes and reads.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZELMAR_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The build keeps its debugging information; the package does not.
set(CPACK_STRIP_FILES ON)

include(CPack)
