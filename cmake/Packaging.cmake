# Install layout and the Debian package.
#
# The program and its workbook live together in <prefix>/lib/hakohige (the
# program reads the workbook from its own folder); <prefix>/bin/hakohige is a
# link to it, and the program finds its folder from its real path.

install(CODE [[
  set(_bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
  file(MAKE_DIRECTORY "${_bin}")
  file(CREATE_LINK "../lib/hakohige/hakohige" "${_bin}/hakohige" SYMBOLIC)
]])

# What a Debian package documents: the copyright, the changelog and a man
# page, which is written from the program's --help at build time.
set(_package_data "${PROJECT_SOURCE_DIR}/data/package")
set(_changelog "${PROJECT_BINARY_DIR}/package/changelog.gz")
set(_man_page "${PROJECT_BINARY_DIR}/package/hakohige.1.gz")
add_custom_command(OUTPUT "${_changelog}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/package"
  COMMAND gzip -9nc "${_package_data}/changelog" > "${_changelog}"
  DEPENDS "${_package_data}/changelog"
  VERBATIM)
add_custom_command(OUTPUT "${_man_page}"
  COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:hakohige>" "-DOUTPUT=${_man_page}"
          -P "${_package_data}/make_man_page.cmake"
  DEPENDS hakohige "${_package_data}/make_man_page.cmake"
  COMMENT "Writing the man page from hakohige --help"
  VERBATIM)
add_custom_target(hakohige_package_docs ALL DEPENDS "${_changelog}" "${_man_page}")
install(FILES "${_package_data}/copyright" "${_changelog}" DESTINATION share/doc/hakohige)
install(FILES "${_man_page}" DESTINATION share/man/man1)

set(CPACK_PACKAGE_NAME "hakohige")
set(CPACK_PACKAGE_VENDOR "hakohige developers")
set(CPACK_PACKAGE_CONTACT "hakohige developers <hakohige@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "四分位数と箱ひげ図 - box plots and five-number summaries for lessons")
# One string: separate arguments would make a list, joined with ";".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A desktop teaching tool for descriptive statistics with a Japanese interface:\n"
  "it loads a worksheet of a workbook, shows every series' five-number summary\n"
  "and draws all series as side-by-side box plots on one common axis.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/hakohige/hakohige")
# Shared libraries from dpkg-shlibdeps; what is loaded at run time by name
# (the platform plugins, the SVG image plugin, a Japanese font) listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, fonts-ipafont-gothic | fonts-noto-cjk | fonts-ipaexfont-gothic")
# Qt's own dialogs (save, print, messages) in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc")
include(CPack)
