# The install: `cmake --install` lays the program out under the prefix the way the simulator looks for
# it (simulator/app/install_layout.h): the programs in bin/, what the simulator loads in lib/hmisim/,
# what it reads in share/hmisim/, with a desktop entry, an icon, the manual page and the Debian
# package's documents. scripts/package.sh turns the install of the release build into a .deb (CPack).

set(HMI_INSTALL_LIBS lib/hmisim)
set(HMI_INSTALL_DATA share/hmisim)
set(HMI_MAINTAINER "hmisim maintainers <maintainers@users.noreply.c-seed-37785e97.example>")
set(HMI_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(HMI_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
string(TIMESTAMP HMI_BUILD_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP HMI_BUILD_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)

# Each program's manual page is its --help, turned into roff by a small generator: one text for both.
# hmisim's page gets the environment and files sections written for it.
add_executable(help_to_man ${HMI_PACKAGING}/help_to_man.cpp)
target_compile_options(help_to_man PRIVATE ${HMI_WARNINGS})
set(HMI_INSTALL_DATA_ABSOLUTE ${CMAKE_INSTALL_PREFIX}/${HMI_INSTALL_DATA})
set(HMI_INSTALL_LIBS_ABSOLUTE ${CMAKE_INSTALL_PREFIX}/${HMI_INSTALL_LIBS})
configure_file(${HMI_PACKAGING}/hmisim-sections.roff.in ${HMI_PACKAGING_OUT}/hmisim-sections.roff @ONLY)
set(HMI_MAN_SUMMARY_hmisim "operator-panel simulator")
set(HMI_MAN_SUMMARY_plcaddr "runs the address-text plug-ins from the command line")
set(HMI_MAN_SUMMARY_pnl "looks into a panel drawing file")
set(HMI_MAN_SECTIONS_hmisim ${HMI_PACKAGING_OUT}/hmisim-sections.roff)
set(HMI_MAN_PAGES)
foreach(program hmisim plcaddr pnl)
    set(page ${HMI_PACKAGING_OUT}/${program}.1)
    add_custom_command(OUTPUT ${page} ${page}.gz
        COMMAND sh -c "\"$<TARGET_FILE:${program}>\" --help | \"$<TARGET_FILE:help_to_man>\" ${program} ${PROJECT_VERSION} ${HMI_BUILD_DATE} \"${HMI_MAN_SUMMARY_${program}}\" ${HMI_MAN_SECTIONS_${program}} > ${program}.1"
        COMMAND gzip -9nkf ${program}.1
        WORKING_DIRECTORY ${HMI_PACKAGING_OUT}
        DEPENDS ${program} help_to_man ${HMI_MAN_SECTIONS_${program}}
        COMMENT "Writing the manual page from ${program} --help"
        VERBATIM)
    list(APPEND HMI_MAN_PAGES ${page}.gz)
endforeach()

# The Debian changelog the package carries (dpkg's tools and lintian look for it).
file(WRITE ${HMI_PACKAGING_OUT}/changelog.Debian
    "hmisim (${PROJECT_VERSION}-1) unstable; urgency=medium\n\n"
    "  * Built from the project's source tree.\n\n"
    " -- ${HMI_MAINTAINER}  ${HMI_BUILD_TIME}\n")
add_custom_command(OUTPUT ${HMI_PACKAGING_OUT}/changelog.Debian.gz
    COMMAND gzip -9nkf changelog.Debian
    WORKING_DIRECTORY ${HMI_PACKAGING_OUT}
    DEPENDS ${HMI_PACKAGING_OUT}/changelog.Debian
    VERBATIM)
add_custom_target(install_documents ALL DEPENDS ${HMI_MAN_PAGES} ${HMI_PACKAGING_OUT}/changelog.Debian.gz)

# The desktop entry starts the installed demo; hmisim-demo-online the online demo against plcsim.
configure_file(${HMI_PACKAGING}/hmisim.desktop.in ${HMI_PACKAGING_OUT}/hmisim.desktop @ONLY)
configure_file(${HMI_PACKAGING}/hmisim-demo-online.in ${HMI_PACKAGING_OUT}/hmisim-demo-online @ONLY)

# What the demos and the package need, and nothing else (no tests, no benchmarks): scripts/run-demo.sh
# builds `demo_run`, scripts/package.sh `package_contents` (its install does not build `all`: it is
# configured with CMAKE_SKIP_INSTALL_ALL_DEPENDENCY).
add_custom_target(demo_run)
add_dependencies(demo_run hmisim converters keypads_drawing demo_project panel_skins plcsim)
add_custom_target(package_contents)
add_dependencies(package_contents demo_run pnl plcaddr ${PLCADDR_PLUGINS} install_documents)

install(TARGETS hmisim pnl plcaddr plcsim RUNTIME DESTINATION bin)
install(PROGRAMS ${HMI_PACKAGING_OUT}/hmisim-demo-online DESTINATION bin)
install(TARGETS conv_areamap conv_addrmap conv_regpeek uires_en uires_tw LIBRARY DESTINATION ${HMI_INSTALL_LIBS})
install(TARGETS p19a LIBRARY DESTINATION ${HMI_INSTALL_LIBS}/plcdrv)
install(TARGETS ${PLCADDR_PLUGINS} LIBRARY DESTINATION ${HMI_INSTALL_LIBS}/plugins)
install(FILES ${HMI_RUN_DIR}/keypads.pnl DESTINATION ${HMI_INSTALL_DATA})
install(DIRECTORY ${HMI_RUN_DIR}/bitmap ${HMI_RUN_DIR}/demo DESTINATION ${HMI_INSTALL_DATA})
install(FILES ${PROJECT_SOURCE_DIR}/demo/check.script ${PROJECT_SOURCE_DIR}/demo/plant.script DESTINATION ${HMI_INSTALL_DATA}/demo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/screenshots DESTINATION ${HMI_INSTALL_DATA}/demo FILES_MATCHING PATTERN "*.png"
        PATTERN "*.actual.png" EXCLUDE PATTERN "*.diff.png" EXCLUDE)
install(FILES ${HMI_PACKAGING_OUT}/hmisim.desktop DESTINATION share/applications)
install(FILES ${HMI_PACKAGING}/hmisim.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${HMI_MAN_PAGES} DESTINATION share/man/man1)
install(FILES ${HMI_PACKAGING}/copyright ${HMI_PACKAGING_OUT}/changelog.Debian.gz DESTINATION share/doc/hmisim)

# The Debian package: the release build installed under its prefix (scripts/package.sh configures /usr),
# depending on the Qt runtime libraries
# that dpkg-shlibdeps finds the programs and libraries linked against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hmisim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HMI_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operator-panel (HMI) project simulator")
set(CPACK_PACKAGE_DESCRIPTION
    "Runs the screens of an operator-panel project drawing inside a picture of the\n"
    "panel, keeps the panel's memory and turns mouse clicks into touches. Offline\n"
    "every register lives in the simulator; online the PLC registers come from a\n"
    "real PLC on a serial port or a network link through a protocol driver\n"
    "(Modbus RTU and Modbus TCP included); hmisim-demo-online runs the online\n"
    "demo against the demo PLC plcsim.\n"
    "A headless mode runs scripted checks of a project in CI.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (message box buttons, dialogs) in the language the simulator runs in, and the font
# file the panel's texts are drawn with (the program loads it by its path, not through fontconfig).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
