# The manual pages, from scdoc sources in doc/: build/man/NAME.1 for reading and testing,
# NAME.1.gz for installing.
find_program(SCDOC_PROGRAM scdoc REQUIRED)
find_program(GZIP_PROGRAM gzip REQUIRED)
set(VORTALIX_MAN_PAGES vortalix doscmd zephview)
set(man_dir ${CMAKE_BINARY_DIR}/man)
set(man_outputs)
foreach(page ${VORTALIX_MAN_PAGES})
  set(in ${CMAKE_SOURCE_DIR}/doc/${page}.1.scd)
  set(out ${man_dir}/${page}.1)
  add_custom_command(
    OUTPUT ${out} ${out}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND sh -c "\"$0\" <\"$1\" >\"$2\" && \"$3\" -9n -c \"$2\" >\"$2.gz\"" ${SCDOC_PROGRAM} ${in} ${out} ${GZIP_PROGRAM}
    DEPENDS ${in}
    COMMENT "Making the manual page ${page}.1"
    VERBATIM)
  list(APPEND man_outputs ${out})
  install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})

add_test(NAME man_pages COMMAND ${CMAKE_SOURCE_DIR}/doc/man_pages_test.sh ${man_outputs})
