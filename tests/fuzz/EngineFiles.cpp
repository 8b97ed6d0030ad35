// The engine's readers of files that may come from outside. Each refuses the others' files within a few bytes.
#include "engine/io/Json.h"
#include "engine/io/Plist.h"
#include "engine/io/TileMap.h"
#include "engine/render/Image.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const std::string_view bytes(data, size);
    std::string error;
    parseJson(bytes, &error);
    parsePlist(bytes, error);
    TileMap::parse(bytes, "Levels/level.tmx", error);
    Image::measure(bytes);
    return 0;
}
