/*
 * Writes small map texts to a temporary folder, loads them back through one fixture method, and
 * checks tiles, properties, object places and logged faults. The text builders nest a layer in a
 * map of two by two tiles, so a case spells out just what differs. Tests that expect faults take
 * them after each load, so that the next load starts with none.
 */
#include "engine/io/TileMap.h"

#include <gmock/gmock.h>

#include "engine/core/Singleton.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Two rows of 50 make the map 100 high, the number from which the object tests turn y over.
std::string twoByTwo(const std::string& body) {
    return R"(<map width="2" height="2" tilewidth="76" tileheight="50">)" + body + "</map>";
}

std::string layer(const std::string& attributes, const std::string& data) {
    return twoByTwo("<layer name='floor'><data " + attributes + ">\n " + data + "\n</data></layer>");
}

struct TileMaps : testing::Test {
    // Runs before the members are destroyed, so the singletons go while the folder and the watch
    // still exist.
    ~TileMaps() override { resetSingletons(); }
    std::optional<TileMap> load(const std::string& text) { return TileMap::load(folder.write("levels/a.tmx", text)); }

    testing_support::FaultWatch watch;
    testing_support::TempFolder folder;
};

TEST_F(TileMaps, EveryEncodingGivesTheSameTilesWithoutFlipFlags) {
    for (const std::string& text : {
             // 2147483650 is 2147483648 + 2: the top bit is a flip flag, and what remains is tile
             // 2.
             layer("encoding='csv'", "1,0,\n300,2147483650"),
             layer("", "<tile gid='1'/><tile/><tile gid='300'/><tile gid='2147483650'/>"),
             layer("encoding='base64'", "AQAAAAAAAAAsAQAAAgAAgA=="),
             layer("encoding='base64' compression='zlib'", "eJxjZIAAHUYGBiYGhgYAAg8AsQ=="),
             layer("encoding='base64' compression='gzip'", "H4sIAAAAAAACA2NkgAAdRgYGJgaGBgDC7cwNEAAAAA=="),
         }) {
        const auto map = load(text);
        ASSERT_TRUE(map) << text;
        const TileMap::Layer& floor = *map->layer("floor");
        EXPECT_THAT(floor.gids, ElementsAre(1, 0, 300, 2)) << text;
        EXPECT_EQ(floor.gidAt(0, 1), 300);
        // Column 2 of row 0 is outside. Without a check of the column it would be index 2 and give
        // 300, the tile at (0, 1).
        EXPECT_EQ(floor.gidAt(2, 0), 0);
        EXPECT_EQ(floor.gidAt(0, 2), 0);
    }
}

TEST_F(TileMaps, PropertiesComeFromTheMapAndFromInlineAndExternalTilesets) {
    folder.write("tiles.tsx", R"(<tileset><tile id="2"><properties>
        <property name="level" type="int" value="3"/></properties></tile></tileset>)");
    // A gid is firstgid plus id, so the external tile 2 becomes 10 + 2 = 12. The source is
    // resolved from the map's own folder, levels, so ../ leads to the file written above.
    const auto map = load(twoByTwo(R"(
        <properties><property name="dig" type="bool" value="true"/><property name="text">a&#10;b</property></properties>
        <tileset firstgid="1"><tile id="0"><properties><property name="name" value="cage"/></properties></tile>
            <tile id="1"/></tileset>
        <tileset firstgid="10" source="../tiles.tsx"/>)"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->properties, (ValueMap{{"dig", "true"}, {"text", "a\nb"}}));
    EXPECT_EQ(valueAt(*map->propertiesOfGid(1), "name").asString(), "cage");
    EXPECT_EQ(map->propertiesOfGid(2), nullptr);
    EXPECT_EQ(valueAt(*map->propertiesOfGid(12), "level").asInt(), 3);
}

TEST_F(TileMaps, ObjectsArePlacedFromTheBottomAndPicturesFromTheTop) {
    const auto map = load(twoByTwo(R"(<objectgroup name="things">
            <object name="line" x="38" y="62"><polyline points="0,0 152,-76.5"/></object>
            <object name="box" x="5" y="10" width="20" height="30"/>
            <object name="tile" gid="1" x="5" y="50" width="76" height="50"/></objectgroup>
        <group offsety="7"><imagelayer offsetx="3" offsety="4"><image source="../sky.png"/></imagelayer></group>)"));
    ASSERT_TRUE(map);
    const TileMap::ObjectGroup& things = *map->objectGroup("things");
    // The file counts y downward, the map upward: 100 - 62 = 38, and the second point is at 38 +
    // 76.5 = 114.5.
    EXPECT_THAT(things.object("line")->pointsInMap(), ElementsAre(Vec2(38, 38), Vec2(190, 114.5)));
    // The box goes by its lower edge, 100 - 10 - 30 = 60. The tile object's y is its lower edge
    // already, so its height is not taken off: 100 - 50 = 50.
    EXPECT_EQ(things.object("box")->position(), Vec2(5, 60));
    EXPECT_EQ(things.object("tile")->position(), Vec2(5, 50));
    EXPECT_EQ(map->imageLayers.at(0).image, folder.path() + "/sky.png");
    // Offsets stay downward as in the file, and the group's is added: 7 + 4 = 11.
    EXPECT_EQ(map->imageLayers.at(0).offset, Vec2(3, 11));
}

TEST_F(TileMaps, APolylineIsCutInOneLineAtItsFirstPointThatAMapCannotHold) {
    // 1e999 overflows a double, while 2e8 is finite and still refused. The good point after the
    // bad one is dropped too, as the line ends at the cut.
    for (const char* bad : {"nan,5", "5,-nan", "inf,0", "0,1e999", "2e8,0"}) {
        const auto map = load(twoByTwo(std::string(R"(<objectgroup name="button"><object name="chart" x="0" y="100">
            <polyline points="0,0 10,-10 )") +
                                       bad + R"( 30,-30"/></object></objectgroup>)"));
        ASSERT_TRUE(map) << bad;
        EXPECT_THAT(map->objectGroup("button")->object("chart")->pointsInMap(), ElementsAre(Vec2(0, 0), Vec2(10, 10)))
            << bad;
        EXPECT_THAT(watch.takeFaults(),
                    ElementsAre(AllOf(HasSubstr("a.tmx"), HasSubstr("chart"), HasSubstr("point 3"))))
            << bad;
    }
}

TEST_F(TileMaps, AMalformedOneLogsOneFaultThatSaysWhy) {
    std::string deep;
    for (int i = 0; i < 100; ++i) deep = "<group>" + deep + "</group>";
    // Each text goes with words its fault must contain. 99999999999 does not fit 32 bits, 4000 *
    // 4000 is 16 million tiles, and id 2147483647 plus firstgid 1 overflows a signed 32-bit int.
    // Unlike nan, a polyline coordinate that is missing or no number refuses the whole map.
    const std::pair<std::string, std::string> cases[] = {
        {"<map>\n<layer></map>", "line 2"},
        {"<tileset/>", "no <map>"},
        {"<map width='99999999999' height='1' tilewidth='1' tileheight='1'/>", "width"},
        {"<map width='1' height='1' tilewidth='0' tileheight='1'/>", "tilewidth"},
        {"<map width='4000' height='4000' tilewidth='1' tileheight='1'><layer/></map>", "too many tiles"},
        {layer("encoding='csv'", "1,2,3"), "3 tiles, not 4"},
        {layer("encoding='csv'", "1,2,x,4"), "CSV"},
        {layer("encoding='base64'", "!!!!"), "base64"},
        {layer("encoding='base64' compression='zlib'", "eJztwTEBAAAAwqD1T20MH6AAAACAtwEPoAAB"), "too long"},
        {layer("encoding='base64' compression='zstd'", "AAAA"), "compression"},
        {twoByTwo("<tileset firstgid='1' source='/dev/zero'/>"), "no such file"},
        {twoByTwo("<tileset firstgid='1'><tile id='2147483647'/></tileset>"), "id"},
        {twoByTwo("<objectgroup><object x='nan'/></objectgroup>"), "out of range"},
        {twoByTwo("<objectgroup><object><polyline points='0,0 1'/></object></objectgroup>"), "polyline"},
        {twoByTwo("<objectgroup><object><polyline points='0,0 1,x'/></object></objectgroup>"), "polyline"},
        {twoByTwo(deep), "deeply"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_FALSE(load(text)) << text;
        EXPECT_THAT(watch.takeFaults(), ElementsAre(AllOf(HasSubstr("a.tmx"), HasSubstr(reason))));
    }
}

}  // namespace
