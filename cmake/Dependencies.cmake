# The libraries of the game and its desktop host. scripts/lib/packages.sh names their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
find_package(CLI11 REQUIRED)
find_package(JNI REQUIRED COMPONENTS JVM)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(RapidJSON REQUIRED IMPORTED_TARGET RapidJSON)
