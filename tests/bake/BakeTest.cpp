/*
 * Bakes small projects in a temporary folder and checks the files that come out: pictures, sheets
 * with their frame lists, fonts and the faults reported for bad sources. Tests write sources with
 * put, bake with run or rebake, and read results back through picture and frameNumbers. The output
 * folder stays between runs of one test, which is how rebuilding, removal and recovery are
 * checked. The Atlas tests call the packer directly, and one test has threads compete over
 * writeFile.
 */
#include <gmock/gmock.h>
#include <png.h>

#include <atomic>
#include <pugixml.hpp>
#include <thread>

#include "tools/bake/Atlas.h"
#include "tools/bake/Bake.h"
#include "tools/bake/Files.h"
#include "tools/bake/Scratch.h"

namespace bakery {
namespace {

using namespace testing;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

std::string svg(const std::string& content) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>" + content + "</svg>";
}

// Larger than the 4 by 4 pictures used here, so it covers them to the last pixel.
std::string square(const std::string& fill) {
    return "<rect width='99' height='99' fill='" + fill + "'/>";
}

// An inner svg whose id is the name of the picture or frame it makes, so that one source can hold
// several.
std::string named(const std::string& name, const std::string& content = "", const std::string& attributes = "") {
    return "<svg id='" + name + "' width='4' height='4' " + attributes + ">" + content + "</svg>";
}

/// A project in a temporary folder.
class BakeTest : public Test {
protected:
    void put(const fs::path& file, const std::string& content) { writeFile(project_ / file, content); }
    fs::path out(const fs::path& file) const { return project_ / "out" / file; }
    Report run() { return bake({.project = project_ / "", .out = project_ / "out", .version = version_}); }

    /// The last names of the sources that were baked.
    std::vector<std::string> rebake() {
        // Also expects a run without faults, so tests of bad sources call run instead.
        const Report report = run();
        EXPECT_THAT(report.faults, IsEmpty());
        std::vector<std::string> names;
        for (const fs::path source : report.baked) names.push_back(source.filename());
        return names;
    }

    // Converts to RGBA whatever the file holds, so hasAlpha is the way to learn whether an alpha
    // channel was stored.
    Image picture(const fs::path& file, bool* hasAlpha = nullptr) const {
        png_image png{.version = PNG_IMAGE_VERSION};
        if (!png_image_begin_read_from_file(&png, out(file).c_str())) throw Fault(file, png.message);
        // Has to be read before the next line replaces the file's format with the requested one.
        if (hasAlpha) *hasAlpha = png.format & PNG_FORMAT_FLAG_ALPHA;
        png.format = PNG_FORMAT_RGBA;
        Image image(int(png.width), int(png.height));
        // A row stride of 0 means rows without gaps, as Image lays them out.
        png_image_finish_read(&png, nullptr, &image.at(0, 0), 0, nullptr);
        return image;
    }

    // In a plist a value is the element right after its key. The query finds the frame's key,
    // steps to its dictionary, finds the wanted key there and takes the integers of the array that
    // follows. It returns an empty list if any step finds nothing.
    std::vector<int> frameNumbers(const fs::path& sheet, const std::string& frame, const std::string& key) const {
        pugi::xml_document plist;
        plist.load_file(out(sheet).c_str());
        const std::string query =
            "//key[.='" + frame + "']/following-sibling::*[1]/key[.='" + key + "']/following-sibling::*[1]/integer";
        std::vector<int> numbers;
        for (const auto& found : plist.select_nodes(query.c_str())) numbers.push_back(found.node().text().as_int());
        return numbers;
    }

    Scratch project_;
    // Passed to each run; a test changes it to stand for a newer baker.
    std::string version_ = "1";
};

TEST_F(BakeTest, EachRunsItsListsSideBySideAndNests) {
    // The lists advance together: the first run has "a b" with red, the second c with blue. Inside
    // each, n counts down from 2 to 1, giving "a b2" and "a b1". ${#} is the number of the run,
    // from 0.
    put("art/pictures/p/all.svg",
        svg("<each name='a b | c' fill='red|blue'><each n='2..1'>" + named("${name}${n}.png", square("${fill}")) +
            "</each>" + named("count${#}.png", square("${fill}")) + "</each>"));
    rebake();

    // A map sorts by name, so the expected order does not depend on the order of baking.
    std::map<std::string, Pixel> colours;
    for (const auto& file : filesBelow(out("p"))) colours[file.stem()] = picture(file).at(0, 0);
    EXPECT_THAT(colours, ElementsAre(Pair("a b1", kRed), Pair("a b2", kRed), Pair("c1", kBlue), Pair("c2", kBlue),
                                     Pair("count0", kRed), Pair("count1", kBlue)));
}

TEST_F(BakeTest, PicturesReachDefinitionsThroughIncludesButPreferTheirOwn) {
    const auto paint = [](const std::string& colour) {
        return "<linearGradient id='paint'><stop stop-color='" + colour + "'/></linearGradient>";
    };
    // The two libraries include each other, so following includes has to stop at a file already
    // seen.
    put("art/lib/paints.svg", svg("<include href='shapes.svg'/><defs>" + paint("red") + "</defs>"));
    put("art/lib/shapes.svg",
        svg("<include href='paints.svg'/><defs><g id='shape'>" + square("url(#paint)") + "</g></defs>"));
    // Both pictures use the same shape, which refers to #paint. The first finds the library's red;
    // the second defines a blue one of its own, which must win.
    put("art/pictures/p.svg", svg("<include href='shapes.svg'/>" + named("shared.png", "<use href='#shape'/>") +
                                  named("own.png", paint("blue") + "<use href='#shape'/>")));
    rebake();

    EXPECT_EQ(picture("shared.png").at(1, 1), kRed);
    EXPECT_EQ(picture("own.png").at(1, 1), kBlue);
}

TEST_F(BakeTest, AlphaIsStraightAndLeftOutOfOpaquePictures) {
    put("art/pictures/solid.svg", svg(square("red")));
    // Alpha 80 is 128 in decimal. Straight alpha leaves red at 255, where premultiplied alpha
    // would give 128.
    put("art/pictures/glass.svg", svg(square("#ff000080")));
    rebake();

    bool hasAlpha = true;
    EXPECT_EQ(picture("solid.png", &hasAlpha).at(3, 3), kRed);
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(picture("glass.png").at(3, 3), (Pixel{255, 0, 0, 128}));
}

TEST_F(BakeTest, DenseFrameIsDrawnOverAllItsPixels) {
    // At density 2 the 4 by 4 frame takes 8 by 8 pixels in the sheet.
    put("art/sheets/ui/all.svg", svg(named("dense.png", square("blue"), "data-density='2'")));
    rebake();

    const auto rect = frameNumbers("ui.plist", "dense.png", "rect");
    // The place is up to the packer, so only the size is fixed. It is an assertion because the
    // numbers are used as indexes next.
    ASSERT_THAT(rect, ElementsAre(_, _, 8, 8));
    // The far corner shows that the drawing was scaled up and does not fill just the first 4 by 4
    // pixels.
    EXPECT_EQ(picture("ui.png").at(rect[0] + 7, rect[1] + 7), kBlue);
    EXPECT_THAT(readFile(out("ui.plist")), HasSubstr("<key>density</key>"));
}

TEST_F(BakeTest, SheetSaysWhereItsFramesAre) {
    // The folder below art/sheets names the sheet, here res/ui. A frame takes its name from its
    // file, or from the id of an inner svg.
    put("art/sheets/res/ui/red.svg", svg(square("red")));
    put("art/sheets/res/ui/more.svg", svg(named("panel.png", square("blue"), "data-slice='1 0 2 3'")));
    rebake();

    for (const auto& [frame, colour] : {std::pair("red.png", kRed), std::pair("panel.png", kBlue)}) {
        const auto rect = frameNumbers("res/ui.plist", frame, "rect");
        ASSERT_THAT(rect, ElementsAre(_, _, 4, 4));
        EXPECT_EQ(picture("res/ui.png").at(rect[0], rect[1]), colour);
    }
    EXPECT_THAT(frameNumbers("res/ui.plist", "panel.png", "slice"), ElementsAre(1, 0, 2, 3));
    EXPECT_THAT(readFile(out("frames.json")), HasSubstr(R"("panel.png": "res/ui.plist")"));
}

TEST(Atlas, PacksTightlyAndSurroundsEachPictureWithItsOwnEdge) {
    std::vector<Image> pictures;
    int area = 0;
    const auto colourOf = [](int index) { return Pixel{std::uint8_t(index), 0, 0, 255}; };
    for (int index = 0; index < 60; ++index) {
        // Widths run from 20 to 69 and heights from 20 to 59. For index 3 they are 20 + 111 % 50 =
        // 31 and 20 + 69 % 40 = 49.
        Image& picture = pictures.emplace_back(20 + index * 37 % 50, 20 + index * 23 % 40);
        std::fill_n(&picture.at(0, 0), picture.width() * picture.height(), colourOf(index));
        area += picture.width() * picture.height();
    }
    const auto atlas = packAtlas(pictures);
    ASSERT_TRUE(atlas);

    // Unused space and the borders together may add at most two fifths to the area of the
    // pictures.
    EXPECT_LT(atlas->image.width() * atlas->image.height(), area * 1.4);
    for (int index = 0; index < 60; ++index) {
        const Place place = atlas->places[index];
        // Runs from -1 to the height itself, and so takes in a border one pixel wide on each side.
        // It must repeat the picture's edge, or smoothed drawing would mix in a neighbour's
        // colour. As each picture has its own colour, an overlap would show here too.
        for (int y = -1; y <= place.height; ++y) {
            for (int x = -1; x <= place.width; ++x)
                ASSERT_EQ(atlas->image.at(place.x + x, place.y + y), colourOf(index));
        }
    }
}

TEST(Atlas, TakesWhatJustFitsAndNoMore) {
    // The border adds one pixel on each side: a width of the limit less 2 just fits, while the
    // limit less 1 comes to one pixel too many.
    EXPECT_TRUE(packAtlas({Image(kLargestAtlasSide - 2, 1)}));
    EXPECT_FALSE(packAtlas({Image(kLargestAtlasSide - 1, 1)}));
}

TEST_F(BakeTest, BakesOnlyWhatChangedContentAsksFor) {
    put("art/lib/colour.svg", svg(square("red")));
    put("art/pictures/tinted.svg", svg("<include href='colour.svg'/>"));
    put("art/sheets/ui/plain.svg", svg(""));
    put("Resources/data/level.txt", "one");
    // Kept to compare with later full bakes, which must also come in the same order.
    const auto everything = rebake();

    // Writing the same content again must not count as a change, even though the file is new on
    // disk.
    put("Resources/data/level.txt", "one");
    EXPECT_THAT(rebake(), IsEmpty());

    put("art/lib/colour.svg", svg(square("blue")));
    // Changing a library bakes the picture that includes it and leaves the sheet alone, yet
    // frames.json must go on listing the sheet's frames.
    EXPECT_THAT(rebake(), ElementsAre("tinted.svg"));
    EXPECT_EQ(picture("tinted.png").at(0, 0), kBlue);
    EXPECT_THAT(readFile(out("frames.json")), HasSubstr("plain.png"));

    // A missing output is a reason to bake as well, even though its source is unchanged.
    fs::remove(out("ui.png"));
    put("Resources/data/level.txt", "two");
    EXPECT_THAT(rebake(), UnorderedElementsAre("ui", "level.txt"));
    EXPECT_EQ(readFile(out("data/level.txt")), "two");

    version_ = "2";
    EXPECT_EQ(rebake(), everything);
    // An unreadable manifest leads to a full bake, not to a fault, since rebake expects none.
    put("out/.manifest", "damaged beyond repair");
    EXPECT_EQ(rebake(), everything);
}

TEST_F(BakeTest, RemovesWhatHasLostItsSourceAndNothingElse) {
    put("art/sheets/ui/plain.svg", svg(""));
    put("art/pictures/p.svg", svg(named("old.png")));
    // Was not made by a bake, so it must survive the cleaning.
    put("out/stranger.txt", "");
    rebake();
    fs::remove_all(project_ / "art/sheets");
    put("art/pictures/p.svg", svg(named("new.png")));
    rebake();

    EXPECT_THAT(filesBelow(out("")),
                ElementsAre(out("fonts/Carter One.ttf"), out("frames.json"), out("new.png"), out("stranger.txt")));
    // The only sheet has gone, so its frames must leave the list as well.
    EXPECT_EQ(readFile(out("frames.json")), "{}");
}

TEST_F(BakeTest, FaultySourceKeepsItsLastGoodOutputAndIsReportedUntilMended) {
    put("art/pictures/p.svg", svg(square("red")));
    rebake();
    put("art/pictures/p.svg", "<svg");
    // Run twice on purpose: a source that failed must not count as done, or the second run would
    // be silent about it.
    EXPECT_THAT(run().faults, SizeIs(1));
    EXPECT_THAT(run().faults, SizeIs(1));
    EXPECT_EQ(picture("p.png").at(0, 0), kRed);
}

TEST_F(BakeTest, NamesBothSourcesOfAFrameOrFileThatIsMadeTwice) {
    // Two different clashes at once: both sheets make a frame twin.png, and the plist in Resources
    // wants the same output as the sheet a.
    put("art/sheets/a/twin.svg", svg(""));
    put("art/sheets/b/twin.svg", svg(""));
    put("Resources/a.plist", "");
    EXPECT_THAT(run().faults, UnorderedElementsAre(AllOf(HasSubstr("a/twin.svg"), HasSubstr("b/twin.svg")),
                                                   AllOf(HasSubstr("Resources/a.plist"), HasSubstr("sheets/a"))));

    fs::remove(project_ / "Resources/a.plist");
    // Uses run because the two twins still clash. The sheet a must be written all the same once
    // the plist has gone.
    run();
    EXPECT_THAT(readFile(out("a.plist")), HasSubstr("twin.png"));
}

// As two jobs that make one file do, each of them whole.
TEST_F(BakeTest, WritersOfOneFileAtOnceEachReplaceItWhole) {
    const fs::path file = out("twin.plist");
    std::vector<std::string> contents;
    // Eight writers, a to h, each with 4096 copies of its own letter, so a file mixed from two of
    // them would match none of the contents.
    for (char name = 'a'; name < 'i'; ++name) contents.emplace_back(4096, name);
    std::atomic<int> faults = 0;
    std::vector<std::thread> writers;
    for (const std::string& content : contents) {
        writers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // An exception leaving a thread's function would end the whole program, so faults
                // are counted and checked after the join.
                try {
                    writeFile(file, content);
                } catch (const Fault&) {
                    ++faults;
                }
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(faults, 0);
    EXPECT_THAT(contents, Contains(readFile(file)));
    // No temporary file may be left beside the result.
    EXPECT_THAT(filesBelow(out("")), ElementsAre(file));
}

TEST_F(BakeTest, EachFaultIsOneLineNamingItsFileAndStopsNoOtherJob) {
    const std::string tune = "X:1\nT:sfx/a.wav\nM:4/4\nL:1/4\n";
    const std::vector<std::array<std::string, 3>> cases = {
        {"pictures/unclosed.svg", svg("\n\n<g>"), "line 3"},
        {"pictures/include.svg", svg("<include href='gone.svg'/>"), "gone.svg"},
        {"pictures/lists.svg", svg("<each a='1 2' b='1'/>"), "2 words for a but 1 for b"},
        {"pictures/unfilled.svg", svg(square("${colour}")), "${colour}"},
        {"pictures/dangling.svg", svg(square("url(#gold)")), "\"gold\""},
        {"pictures/sizeless.svg", "<svg/>", "needs a width"},
        {"pictures/slice.svg", svg(named("s.png", "", "data-slice='2 1 2 1'")), "data-slice"},
        {"pictures/thin.svg", svg(named("t.png", "", "data-density='0'")), "data-density must be"},
        {"pictures/dense.svg", svg(named("d.png", "", "data-density='2'")), "only a sheet"},
        {"pictures/twins.svg", svg(named("t.png") + named("t.png")), "two pictures are named t.png"},
        {"pictures/escape.svg", svg(named("../e.png")), "outside the output folder"},
        {"fonts/typo.json", R"({"size": 9, "outlines": [1, "#000000"]})", "outlines"},
        {"fonts/colour.json", R"({"size": 9, "fill": "#fff'/>"})", "fill"},
        {"fonts/glyph.json", R"({"size": 9, "characters": "\u4e00"})", "lacks"},
        {"sound/endless.abc", tune + "K:C\nCDEF|", "needs %%bake length"},
        {"sound/directive.abc", tune + "%%bake lenght 1\n", "line 5"},
        {"sound/bar.abc", "% header\n\n" + tune + "%%bake length 1\nK:C\nCDEF|\nCDE|CDEF|\n", "line-char 10-"},
        {"sound/silent.abc", tune + "%%bake length 1\nK:C\nz4|\n", "no sound"},
        {"sound/layer.abc", tune + "%%bake length 1\n%%bake layer 0 synth 1 sine 1;ls\nK:C\nC4|\n", "sox failed"},
    };
    // All the sources are in place before the single run, so each fault is met while the other
    // jobs are still to be done or reported.
    for (const auto& [file, content, fault] : cases) put("art/" + file, content);
    put("art/pictures/good.svg", svg(square("red")));

    const auto faults = run().faults;
    // As many faults as cases means one for each bad source and none for the good one.
    EXPECT_THAT(faults, AllOf(SizeIs(cases.size()), Each(Not(HasSubstr("\n")))));
    for (const auto& [file, content, fault] : cases) {
        EXPECT_THAT(faults, Contains(AllOf(HasSubstr(file + ": "), HasSubstr(fault))));
    }
    EXPECT_EQ(picture("good.png").at(0, 0), kRed);
}

TEST_F(BakeTest, BitmapFontHasItsCharactersKerningAndColours) {
    // The characters are V, A and the space, with A given twice. In the font file they are 86, 65
    // and 32, while 66, the B, must be missing. The space draws nothing but still needs a width,
    // and A before V is drawn closer by a negative kerning.
    put("art/fonts/f.json", R"({"size": 40, "characters": "VA A", "fill": "#ff0000", "outline": [3, "#0000ff"]})");
    rebake();

    EXPECT_THAT(readFile(out("fonts/f.fnt")),
                AllOf(HasSubstr("page id=0 file=\"f.png\""), ContainsRegex("char id=32 [^\n]* xadvance=[1-9]"),
                      HasSubstr("char id=86 "), Not(HasSubstr("char id=66 ")),
                      HasSubstr("kerning first=65 second=86 amount=-")));
    const Image page = picture("fonts/f.png");
    // The parentheses matter: braces would make a vector of two pointers. The range leaves out the
    // page's last pixel.
    const std::vector pixels(&page.at(0, 0), &page.at(page.width() - 1, page.height() - 1));
    // Pure red comes from the fill and pure blue from the outline, so both were drawn.
    EXPECT_THAT(pixels, AllOf(Contains(kRed), Contains(kBlue)));
}

}  // namespace
}  // namespace bakery
