# The Debian package (scripts/package): dependencies on shared libraries found by
# dpkg-shlibdeps, plus what the program loads at run time without linking it.
set(VOXA_DEB_RELEASE 1)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxa)
set(CPACK_PACKAGE_VENDOR "The VOXA developers")
set(CPACK_PACKAGE_CONTACT "The VOXA developers <support@voxa.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "administer, score and report a screening inventory")
set(CPACK_PACKAGE_DESCRIPTION
    "VOXA helps staff who work with adolescents give a 105-item self-report\n\
screening inventory on screen or on paper, score it and print its report,\n\
from the keyboard alone. The package holds the desktop program voxa and the\n\
command-line tool voxa-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VOXA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SQLite driver of Qt Sql, the image formats scans may come in (TIFF), the GStreamer
# plugins Qt Multimedia plays sound with (without them it crashes) and the font that stands
# in for Courier New. The scanner and speech libraries are linked, so dpkg-shlibdeps names
# them already (listing them here too named each twice).
set(run_time_packages libqt6sql6-sqlite qt6-image-formats-plugins gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good fonts-liberation)
list(JOIN run_time_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
