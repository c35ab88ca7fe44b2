# What `cmake --install <build> --prefix <P>` puts on a machine: the programs, the two service
# objects (in <libdir>/korvel, where `brisola --register` is pointed), the control object's
# library, its C++ and C headers and pkg-config file, and the OPOS examples' sources (C++, C,
# Python). scripts/install.sh adds the machine registry store.
include(GNUInstallDirs)

install(TARGETS sorvik pelmora com-client printer-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The interfaces' documentation, beside the server program where its Help menu looks.
install(DIRECTORY $<TARGET_FILE_DIR:sorvik>/DOCUMENTATION DESTINATION ${CMAKE_INSTALL_BINDIR})
# The configurator is a window: a tree configured without Qt (the demo's) has none.
if(TARGET brisola)
  install(TARGETS brisola RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS marlune kestova LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/korvel)
install(TARGETS korvel-opos LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES platform/opos/public/korvel/opos/fiscal_printer_control.h platform/opos/public/korvel/opos/fiscal_printer.h
  platform/opos/public/korvel/opos/fiscal_printer_constants.h
  ${PROJECT_BINARY_DIR}/platform/opos/public/include/korvel/opos/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvel/opos)
install(FILES examples/opos-receipt/opos_receipt.cpp examples/opos-receipt/opos_receipt.c
  examples/opos-receipt/opos_receipt.py DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/opos-receipt)

# The pkg-config file names the prefix given at install time (`--prefix`), not the configured one.
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(includedir \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(libdir \"${CMAKE_INSTALL_LIBDIR}\")
  set(version \"${PROJECT_VERSION}\")
  set(pc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/korvel-opos.pc\")
  message(STATUS \"Installing: \${pc}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/platform/opos/public/korvel-opos.pc.in\" \"\${pc}\" @ONLY)
")
