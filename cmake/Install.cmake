# What `cmake --install` puts under the prefix: the program and its library, the assets, a desktop entry and an
# icon. The program finds its library and its assets relative to itself, so an installed tree can be moved whole.
include(GNUInstallDirs)

# The assets go where Debian keeps games' data, apart from the saves: with the prefix ~/.local, the saves'
# folder ~/.local/share/quillory stays the player's alone.
set(QUILLORY_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/games/quillory)
file(RELATIVE_PATH library_from_program /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH assets_from_program /${CMAKE_INSTALL_BINDIR} /${QUILLORY_INSTALL_ASSETS})
target_compile_definitions(quillory_desktop PRIVATE QUILLORY_INSTALLED_ASSETS="${assets_from_program}")
set_target_properties(quillory PROPERTIES INSTALL_RPATH "$ORIGIN/${library_from_program}")

install(TARGETS quillory quillory_library
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/ DESTINATION ${QUILLORY_INSTALL_ASSETS})
install(FILES content/desktop/quillory.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES content/desktop/quillory.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
