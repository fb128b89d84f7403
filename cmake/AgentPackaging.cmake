# The Debian package (scripts/package): what `cmake --install` puts under the
# prefix, with its dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME time-tracking-agent)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Time Tracking Agent developers")
set(CPACK_PACKAGE_CONTACT "Time Tracking Agent developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop time-tracking agent for Odoo")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Records work time on the tasks of an Odoo server with a time-tracking module.\n\
Signs in with the server's credentials, counts worked and active time, takes\n\
screenshots at the interval the server sets and keeps everything in a local\n\
store until the server has confirmed it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Colour emoji in the window's captions; a Secret Service keeps "Remember me".
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring")
set(CPACK_STRIP_FILES ON)
include(CPack)
