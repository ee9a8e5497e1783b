# What `cmake --install` puts where: the user's commands in bin, the distribution folder
# that the installer copies from in libexec, the documentation in share.

# The `vortalix` command finds the distribution folder from where it is installed, so the
# installed tree may move (a package unpacked elsewhere, another --prefix).
file(RELATIVE_PATH VORTALIX_DIST_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vortalix)
configure_file(${CMAKE_SOURCE_DIR}/scripts/vortalix.in ${CMAKE_BINARY_DIR}/vortalix @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

install(PROGRAMS ${CMAKE_BINARY_DIR}/vortalix DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS doscmd zephview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VORTALIX_DIST_DIR}/ DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vortalix
        USE_SOURCE_PERMISSIONS)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
