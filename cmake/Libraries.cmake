# Debian's packages; scripts/packages.txt names them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

foreach(library IN ITEMS SDL=sdl2 SDL_IMAGE=SDL2_image SDL_MIXER=SDL2_mixer GLES=glesv2 FREETYPE=freetype2
        PUGIXML=pugixml SQLITE=sqlite3 CURL=libcurl ZLIB=zlib PNG=libpng
        JANSSON=jansson HTTPLIB=cpp-httplib RSVG=librsvg-2.0)
    string(REPLACE "=" ";" library ${library})
    list(GET library 0 name)
    list(GET library 1 module)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${module})
endforeach()
