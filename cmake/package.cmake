# `cpack -G DEB`: a Debian package of what the install rules install, under /usr, its
# dependencies read from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortalix)
set(CPACK_PACKAGE_VENDOR "VORTALIX developers")
set(CPACK_PACKAGE_CONTACT "VORTALIX developers <vortalix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode menu shell of a DOS PC, in a terminal")
set(CPACK_PACKAGE_DESCRIPTION "VORTALIX keeps tools on pages, a file manager, a DOS command line, jobs
and a to-do list on one 80-column text screen. It runs on its own small PC with DOS:
host folders are drive letters, and doscmd is the DOS command interpreter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Genuine DOS programs run under DOSBox; the rest of the system runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS dosbox)
include(CPack)
