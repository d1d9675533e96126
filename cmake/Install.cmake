# The installed tree: programs in bin/, the program's data in share/qlmw (a
# user's program folder is seeded from it on the first run), the desktop
# entry, the project file type, the icons and the man pages; and the Debian
# package made from the same tree.
include(GNUInstallDirs)

if(WIN32)
  # The Windows archive (cpack -G ZIP): one folder that is the program
  # folder, the programs beside the sample standard and their data, and a
  # README for Windows users. Nothing else is needed: the programs are
  # linked statically.
  install(TARGETS qlmwc MakeWDG ShellWDG RUNTIME DESTINATION .)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/README-Windows.txt DESTINATION . RENAME README.txt)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/wdg-format.md ${CMAKE_SOURCE_DIR}/docs/stats-files.md DESTINATION docs)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME qlmw)
  set(CPACK_PACKAGE_VENDOR "Quarsel Modwright developers")
  set(CPACK_PACKAGE_FILE_NAME qlmw-${PROJECT_VERSION}-win64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

set(_programs qlmwc MakeWDG ShellWDG)
if(TARGET qlmw)
  list(PREPEND _programs qlmw)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qlmw)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qlmw.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qlmw-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME qlmw.xml)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/qlmw.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/qlmw-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME qlmw.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/docs/wdg-format.md ${CMAKE_SOURCE_DIR}/docs/stats-files.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Man pages: qlmwc's from its command table, MakeWDG's from its own --help
# (not when the tools cannot run here).
if(NOT CMAKE_CROSSCOMPILING)
  set(_man_dir ${CMAKE_BINARY_DIR}/man)
  add_custom_command(
    OUTPUT ${_man_dir}/qlmwc.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_man_dir}
    COMMAND qlmwc_manpage ${_man_dir}/qlmwc.1
    DEPENDS qlmwc_manpage
    COMMENT "Writing the qlmwc man page")
  add_custom_command(
    OUTPUT ${_man_dir}/MakeWDG.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_man_dir}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:MakeWDG> -DNAME=MakeWDG
            "-DSUMMARY=pack the files named by WRF lists into a Quarsel mod archive"
            -DVERSION=${PROJECT_VERSION} -DOUT=${_man_dir}/MakeWDG.1 -P ${CMAKE_SOURCE_DIR}/cmake/HelpToMan.cmake
    DEPENDS MakeWDG ${CMAKE_SOURCE_DIR}/cmake/HelpToMan.cmake
    COMMENT "Writing the MakeWDG man page")
  set(_pages ${_man_dir}/qlmwc.1 ${_man_dir}/MakeWDG.1)
  add_custom_target(qlmw_man ALL DEPENDS ${_pages})
  install(FILES ${_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# cpack -G DEB
set(CPACK_PACKAGE_NAME qlmw)
set(CPACK_PACKAGE_VENDOR "Quarsel Modwright developers")
set(CPACK_PACKAGE_CONTACT "Quarsel Modwright developers <qlmw@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the item data of the game Quarsel")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarsel Modwright starts a project on a standard (the game's default data),\n customises weapons, systems, chassis, structures, research and the other item\n families, and compiles a mod archive. Includes qlmwc, a batch command line,\n and the packer MakeWDG.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY qlmw)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_STRIP_FILES ON)
include(CPack)
