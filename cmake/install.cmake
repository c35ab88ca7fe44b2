# What `cmake --install <build> --prefix <P>` puts on a machine: the programs, the two service
# objects (in <libdir>/korvel, where `brisola --register` is pointed), the control object's
# library, its C++ and C headers and pkg-config file, and the OPOS examples' sources (C++, C,
# Python). scripts/install.sh adds the machine registry store.
#
# The target korvel-installed builds every file these rules take from the build tree: install.sh
# builds that one target, so that what it builds and what is installed come from the same lists.
include(GNUInstallDirs)

set(korvel_installed_programs sorvik pelmora com-client printer-sim)
# The configurator is a window: a tree configured without Qt (the demo's) has none.
if(TARGET brisola)
  list(APPEND korvel_installed_programs brisola)
endif()
set(korvel_installed_service_objects marlune kestova)
add_custom_target(korvel-installed)
add_dependencies(korvel-installed ${korvel_installed_programs} ${korvel_installed_service_objects} korvel-opos
  sorvik_documentation)

install(TARGETS ${korvel_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The interfaces' documentation (sorvik_documentation), beside the server program where its Help
# menu looks.
install(DIRECTORY $<TARGET_FILE_DIR:sorvik>/DOCUMENTATION DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${korvel_installed_service_objects} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/korvel)
install(TARGETS korvel-opos LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES platform/opos/public/korvel/opos/fiscal_printer_control.h platform/opos/public/korvel/opos/fiscal_printer.h
  platform/opos/public/korvel/opos/fiscal_printer_constants.h
  ${PROJECT_BINARY_DIR}/platform/opos/public/include/korvel/opos/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvel/opos)
install(FILES examples/opos-receipt/opos_receipt.cpp examples/opos-receipt/opos_receipt.c
  examples/opos-receipt/opos_receipt.py DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/opos-receipt)

# The pkg-config file names the prefix given at install time (`--prefix`), not the configured one,
# and the library's own version, the one of korvel/opos/version.h and korvel_fp_version.
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(version \"${KORVEL_OPOS_VERSION}\")
  set(pc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/korvel-opos.pc\")
  message(STATUS \"Installing: \${pc}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/platform/opos/public/korvel-opos.pc.in\" \"\${pc}\" @ONLY)
")
