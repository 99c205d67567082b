# The Debian package: the programs and the installation folder under
# /usr/lib/tavrell (the appraiser finds its installation folder beside
# itself), the commands in /usr/bin, the printreport manual page, and the
# run-time packages of scripts/deps.sh as its dependencies.
# scripts/package.sh builds it: `cpack -G DEB` in a Release build folder.

set(TAVRELL_LIB_DIR lib/tavrell)
install(TARGETS appraiser pelmara printreport RUNTIME DESTINATION ${TAVRELL_LIB_DIR})
install(DIRECTORY ${TAVRELL_INSTALL_DIR}/default ${TAVRELL_INSTALL_DIR}/reports ${TAVRELL_INSTALL_DIR}/sampledata
                  ${TAVRELL_INSTALL_DIR}/help ${TAVRELL_INSTALL_DIR}/viewerprogs
        DESTINATION ${TAVRELL_LIB_DIR} USE_SOURCE_PERMISSIONS)
# The program's own pictures (splash, icon, background), drawn by the build.
install(FILES ${TAVRELL_INSTALL_DIR}/tavr.jpg ${TAVRELL_INSTALL_DIR}/tavr.ico ${TAVRELL_INSTALL_DIR}/tavr.png
              ${TAVRELL_INSTALL_DIR}/back2.gif DESTINATION ${TAVRELL_LIB_DIR})

# The commands, as links into the program's folder.
set(TAVRELL_LINKS ${CMAKE_BINARY_DIR}/package-links)
file(MAKE_DIRECTORY ${TAVRELL_LINKS})
foreach(command appraiser printreport)
  file(CREATE_LINK ../${TAVRELL_LIB_DIR}/${command} ${TAVRELL_LINKS}/${command} SYMBOLIC)
  install(FILES ${TAVRELL_LINKS}/${command} DESTINATION bin)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/printreport.1 DESTINATION share/man/man1)

# The launcher's entry and icon. The build folder's own entry names the
# program where it was built; the installed one names the installed command.
file(WRITE ${CMAKE_BINARY_DIR}/package-links/tavrell-appraiser.desktop "[Desktop Entry]
Type=Application
Name=Tavrell Ostrand Edition
GenericName=Appraisal database
Comment=Appraisals of personal property: objects, pictures, reports
Exec=appraiser
Icon=tavrell-appraiser
Terminal=false
Categories=Office;Database;
StartupWMClass=appraiser
")
install(FILES ${CMAKE_BINARY_DIR}/package-links/tavrell-appraiser.desktop DESTINATION share/applications)
install(FILES ${TAVRELL_INSTALL_DIR}/tavr.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME tavrell-appraiser.png)

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/deps.sh --runtime
                OUTPUT_VARIABLE TAVRELL_RUNTIME_PACKAGES OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "," ", " TAVRELL_RUNTIME_PACKAGES "${TAVRELL_RUNTIME_PACKAGES}")

set(CPACK_PACKAGE_NAME tavrell)
set(CPACK_PACKAGE_VENDOR "Tavrell Software Inc")
set(CPACK_PACKAGE_CONTACT "Tavrell Software Inc")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tavrell Ostrand Edition: appraisals of personal property")
set(CPACK_PACKAGE_DESCRIPTION "A desktop database for appraisers of fine art, antiques, collectibles and household
contents: the appraisals' objects, values and pictures, the full appraisal report, backups, transfer sets and a
read-only viewer for the client.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TAVRELL_RUNTIME_PACKAGES}")
set(CPACK_GENERATOR DEB)
include(CPack)
