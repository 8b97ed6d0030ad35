// Numbers out of range in the files that the engine reads, and in what the code hands to a text: each is one line that
// names the file and the key, or nothing at all, and never a crash, a hang or a box of no size.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "tests/support/StageTest.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using DamagedValues = StageTest;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNan = std::nanf("");

bool isFinite(Size size) {
    return std::isfinite(size.width) && std::isfinite(size.height);
}

// Each number is put in the place of the X; "1e39" is finite in the file but no float.
TEST_F(DamagedValues, ALayoutRefusesANumberBeyondWhatItStandsForInOneLineThatNamesTheKey) {
    // Puts each number into a small layout and expects no layout at all, with a single fault that
    // names the .csb file and the key.
    struct Case {
        const char* node;
        const char* key;
        std::vector<const char*> damaged;
    };
    // The numbers are kept as text, so that 1e39 reaches the reader as a file would hold it. A
    // node that begins with ROOT is the document itself; the others become its only child.
    const Case cases[] = {
        {R"({"type": "text", "text": "Hi", "size": [160, X]})", "size", {"-1", "1e21", "1e39"}},
        {R"({"type": "panel", "fill": [X, 0]})", "fill", {"-1e6", "1e21"}},
        {R"({"at": [X, 4]})", "at", {"-1e21", "1e21", "1e39"}},
        {R"({"scale": X})", "scale", {"-1e5", "1e21"}},
        {R"({"type": "text", "text": "Hi", "fontSize": X})", "fontSize", {"-1", "1e21", "1e39"}},
        {R"({"type": "text", "text": "Hi", "lineSpacing": X})", "lineSpacing", {"0", "-2", "1e21"}},
        {R"({"type": "text", "text": "Hi", "outline": [X, "#000000"]})", "outline", {"-3", "51", "1e21"}},
        {R"({"rotation": X})", "rotation", {"1e21", "-1e39"}},
        {R"({"type": "particles", "emitter": {"picture": "MaskTile.png", "maxParticles": X}})",
         "maxParticles",
         {"-1", "1e9", "1e39"}},
        {R"({"type": "particles", "emitter": {"picture": "MaskTile.png", "life": X}})", "life", {"-1", "1e9"}},
        {R"({"type": "particles", "emitter": {"picture": "MaskTile.png", "life": [1, X]}})", "life", {"1e9"}},
        {R"({"type": "particles", "emitter": {"picture": "MaskTile.png", "emissionRate": X}})",
         "emissionRate",
         {"-5", "1e21"}},
        {R"({"loop": {"frames": X}})", "frames", {"-1", "1e9"}},
        {R"(ROOT"timeline": {"tracks": [{"scale": [[X, 1]]}]}})", "scale", {"-1", "1e21"}},
        {R"(ROOT"timeline": {"tracks": [{"rotation": [[0, X]]}]}})", "rotation", {"1e21"}},
        {R"(ROOT"timeline": {"animations": {"open": [0, X]}}})", "open", {"1e9"}},
    };
    for (const auto& [node, key, damaged] : cases) {
        for (const char* number : damaged) {
            std::string text = node;
            // ROOT gives way to the opening brace, as the node brings its own closing one. Any
            // other node is wrapped, so {"scale": X} with -1e5 ends as {"children": [{"scale":
            // -1e5}]}.
            text = text.starts_with("ROOT") ? "{" + text.substr(4) : R"({"children": [)" + text + "]}";
            // Only the first capital X is replaced, so a new case must not have one earlier in its
            // text, as in a picture's name.
            text.replace(text.find('X'), 1, number);
            EXPECT_EQ(addLayout(text), nullptr) << text;
            // takeFaults() also empties the watch, so the next number starts with none. The key is
            // matched with its opening quote only.
            EXPECT_THAT(faults.takeFaults(), ElementsAre(AllOf(HasSubstr(".csb"), HasSubstr(std::string("\"") + key),
                                                               HasSubstr(" is "), HasSubstr("outside"))))
                << text;
        }
    }
}

TEST_F(DamagedValues, ValuesAtTheEdgesOfTheirBoundsAreLaidOutAndDrawnInFiniteBoxes) {
    // Zero font size, box and particle count stand beside the large values that are still
    // accepted. The numbers go with the bounds in the code: if one is narrowed, the whole layout
    // is refused and the check below fails.
    Layout* layout = addLayout(R"({"size": [720, 1280], "children": [
        {"type": "text", "name": "flat", "text": "Coins", "size": [0, 0], "fontSize": 0},
        {"type": "text", "name": "tall", "text": "Coins and more coins", "size": [100000, 100000], "wrap": true},
        {"type": "text", "name": "filled", "text": "Coins", "fill": [-100000, 100000], "lineSpacing": 100},
        {"type": "particles", "emitter": {"picture": "MaskTile.png", "maxParticles": 0, "life": 0}},
        {"type": "particles", "emitter": {"picture": "MaskTile.png", "maxParticles": 2000, "life": [600, 600], "emissionRate": 100000}}]})");
    ASSERT_NE(layout, nullptr);
    // Half a second lets the emitters run, one with no particles and one with 2000 that live for
    // 600, before the scene is drawn.
    wait(0.5F);
    stage().drawList();
    for (const char* name : {"flat", "tall", "filled"}) {
        const auto* label = layout->find<Label>(name);
        EXPECT_TRUE(isFinite(label->size()) && isFinite(label->textSize())) << name;
        EXPECT_GE(label->size().width, 0) << name;
    }
}

// What a font or the code gives a text, for whatever a file could once put there.
TEST_F(DamagedValues, ATextTakesAnyBoxAndAnySizeWithoutACrash) {
    // These values come from code, so no file check stands before them, and the label has to cope
    // by itself. In the last pair, 1e21 divided by 1e-30 is 1e51, far beyond the largest float of
    // about 3.4e38, although both parts are finite.
    const std::pair<Size, float> cases[] = {
        {{160, 1e21F}, 30}, {{1e21F, 40}, 30}, {{kInf, kInf}, 30},       {{kNan, kNan}, 30},
        {{-5, -5}, 30},     {{0, 0}, 30},      {{160, 40}, 1e21F},       {{160, 40}, kInf},
        {{160, 40}, kNan},  {{160, 40}, -4},   {{1e21F, 1e21F}, 1e-30F},
    };
    // Both settings go through the same pairs, as wrapping brings the box's width into the
    // breaking of lines.
    for (const bool wrap : {false, true}) {
        for (const auto& [box, fontSize] : cases) {
            const auto label = make<Label>("Many coins\nfor you", TextStyle{.fontSize = fontSize, .wrap = wrap});
            label->setSize(box);
            scene->addChild(label);
            EXPECT_TRUE(std::isfinite(label->textSize().width) && std::isfinite(label->textSize().height))
                << box.width << " x " << box.height << " at " << fontSize;
            stage().drawList();
            // The label is taken out again, so that the next pair is drawn by itself.
            label->removeFromParent();
        }
    }
}

TEST_F(DamagedValues, ABitmapFontNeedsALineHeightAndBoundedNumbersAndElseGivesWayToTheDefaultInOneLine) {
    // A sound font is damaged in one place per case, so the fault can only come from that place.
    const std::string font = Files::getInstance().read("fonts/lbBonus.fnt").value();
    // The space at the end is part of the match, and the replacements bring their own, so what
    // follows on the line stays separate.
    const std::string common = "common lineHeight=83 ";
    ASSERT_NE(font.find(common), std::string::npos);
    // A word in place of the number and a missing key are both reported as 0. The last two cases
    // keep a good line height and break the line after it, so the rest of the old line ends up
    // behind the new char entry.
    const std::pair<std::string, std::string> cases[] = {
        {"common lineHeight=0 ", "\"lineHeight\" is 0, outside 1 to 4096"},
        {"common lineHeight=-83 ", "\"lineHeight\" is -83"},
        {"common lineHeight=1e21 ", "\"lineHeight\" is 1e+21"},
        {"common lineHeight=inf ", "\"lineHeight\" is inf"},
        {"common lineHeight=nan ", "\"lineHeight\" is nan"},
        {"common lineHeight=tall ", "\"lineHeight\" is 0"},
        {"common ", "\"lineHeight\" is 0"},
        {"", "has no line height"},
        {"common lineHeight=83 base=62 scaleW=415\nchar id=65 x=1e21 ", "\"x\" is 1e+21"},
        {"common lineHeight=83 base=62 scaleW=415\nchar id=65 xadvance=nan ", "\"xadvance\" is nan"},
    };
    int file = 0;
    for (const auto& [line, fault] : cases) {
        std::string damaged = font;
        const size_t end = damaged.find('\n', damaged.find(common));
        // An empty replacement takes out the whole line with its line break, from the start of
        // "common" to the end. Otherwise just the 21 characters of the match are exchanged.
        damaged.replace(damaged.find(common), line.empty() ? end + 1 - damaged.find(common) : common.size(), line);
        // A new path for each case, so that Fonts cannot answer with what it found for an earlier
        // one.
        const std::string path = "fonts/damaged" + std::to_string(++file) + ".fnt";
        folder.write(path, damaged);
        // The picture is copied beside the font under the same number, which leaves the text file
        // as the only thing wrong.
        folder.write("fonts/damaged" + std::to_string(file) + ".png",
                     Files::getInstance().read("fonts/lbBonus.png").value());
        EXPECT_EQ(Fonts::getInstance().get(path), nullptr) << line;
        EXPECT_THAT(faults.takeFaults(), ElementsAre(StartsWith(path + ": " + fault))) << line;

        // The label asks for the font that was just refused. It must still have a width and an
        // outline, and the check for no faults at the end shows that the second request is not
        // reported again.
        const auto label = make<Label>("1,200", TextStyle{.font = path});
        label->setSize({160, 40});
        scene->addChild(label);
        stage().drawList();
        EXPECT_GT(label->textSize().width, 0) << "set in the default typeface";
        EXPECT_GT(label->style().outlineWidth, 0) << "and outlined";
        EXPECT_TRUE(faults.takeFaults().empty());
    }
}

// A sheet of frames, 64 x 32 pixels, with one frame of the values given and one that is sound.
std::string sheetWith(const std::string& damaged) {
    // The given text becomes the whole entry of damaged.png, so an empty one is a frame without a
    // rect. The sound frame is the left half of the picture.
    return R"(<?xml version="1.0"?><plist version="1.0"><dict><key>texture</key><string>sheet.png</string>
        <key>frames</key><dict>
          <key>sound.png</key><dict><key>rect</key><array><integer>0</integer><integer>0</integer>
            <integer>32</integer><integer>32</integer></array></dict>
          <key>damaged.png</key><dict>)" +
           damaged + "</dict></dict></dict></plist>";
}

// The values are written as they are given, so that a file can hold numbers such as 1e39 that no
// float can.
std::string numbers(const char* key, std::initializer_list<const char*> values) {
    std::string text = std::string("<key>") + key + "</key><array>";
    for (const char* value : values) text += std::string("<real>") + value + "</real>";
    return text + "</array>";
}

// A frame beyond its picture once gave a sprite of no size or of a size no screen holds, and nothing was said.
TEST_F(DamagedValues, AFrameOfASheetBeyondItsPictureIsLeftOutInOneLineAndTheOthersStay) {
    // Four bytes for each pixel, 8192 in all. The picture's real size is what the frames are
    // measured against.
    folder.write("sheet.png",
                 Image{.width = 64, .height = 32, .pixels = std::vector<std::uint8_t>(64 * 32 * 4)}.encodePng());
    // The right half of the picture, a good frame, for the cases in which something else is
    // damaged.
    const std::string rect = numbers("rect", {"32", "0", "32", "32"});
    // The room left depends on where the frame starts: at x 32 of 64 the width may be 32, and at y
    // 16 of 32 the height may be 16, so 17 is refused. With density 2 the 32 pixels are 16 units
    // wide, so a slice of 17 is too large.
    const std::pair<std::string, std::string> cases[] = {
        {numbers("rect", {"32", "0", "1e39", "32"}), R"("rect" is 1e+39, outside 1 to 32)"},
        {numbers("rect", {"-1", "0", "32", "32"}), R"("rect" is -1)"},
        {numbers("rect", {"64", "0", "1", "1"}), R"("rect" is 64, outside 0 to 63)"},
        {numbers("rect", {"32", "0", "0", "32"}), R"("rect" is 0, outside 1 to 32)"},
        {numbers("rect", {"32", "16", "32", "17"}), R"("rect" is 17, outside 1 to 16)"},
        {"", R"("rect" is 0)"},
        {rect + "<key>density</key><integer>0</integer>", R"("density" is 0, outside 1 to 16)"},
        {rect + "<key>density</key><real>1e21</real>", R"("density" is 1e+21)"},
        {rect + "<key>density</key><integer>2</integer>" + numbers("slice", {"4", "4", "17", "4"}),
         R"("slice" is 17, outside 0 to 16)"},
        {rect + numbers("slice", {"-4", "4", "4", "4"}), R"("slice" is -4)"},
    };
    for (const auto& [damaged, fault] : cases) {
        SCOPED_TRACE(damaged);
        folder.write("sheet.plist", sheetWith(damaged));
        Pictures& pictures = Pictures::getInstance();
        // One bad frame does not fail the sheet: it is accepted, and the fault names the frame
        // that was left out.
        ASSERT_TRUE(pictures.addSheet("sheet.plist"));
        EXPECT_THAT(faults.takeFaults(), ElementsAre(StartsWith("sheet.plist: damaged.png: " + fault)));
        // The second look shows that a refused frame stays refused; the check for no faults below
        // covers both looks.
        for (int look = 0; look < 2; ++look) EXPECT_EQ(pictures.get("damaged.png"), nullptr);
        ASSERT_NE(pictures.get("sound.png"), nullptr);
        EXPECT_EQ(pictures.get("sound.png")->size(), Size(32, 32));
        EXPECT_TRUE(faults.takeFaults().empty()) << "said once";
        // The next case writes its sheet under the same name, so this one has to go first.
        pictures.removeSheet("sheet.plist");
    }
}

// Every picture that the game draws is looked up in the index of frames first.
TEST_F(DamagedValues, AnIndexOfFramesThatCannotBeReadIsSaidOnceAndPictureFilesStillLoad) {
    // Besides a file with nothing in it, these are a list where names should lead to values and an
    // object that breaks off.
    for (const char* index : {"", "[1, 2]", "{\"MaskTile.png\": "}) {
        SCOPED_TRACE(index);
        folder.write("frames.json", index);
        // The instance is dropped after the index is written, so that the next one made reads the
        // damaged file and not what was kept in memory.
        Pictures::destroyInstance();
        // Four lookups, one of them a repeat, must bring a single fault between them.
        for (const char* name : {"MaskTile.png", "Tile_10_1.png", "fx_ember.png", "MaskTile.png"}) {
            EXPECT_EQ(Pictures::getInstance().get(name), nullptr);
        }
        EXPECT_THAT(faults.takeFaults(), ElementsAre(StartsWith("frames.json: ")));
        // This name is the path of a file of its own, so it loads without the index.
        EXPECT_NE(Pictures::getInstance().get("fonts/lbBonus.png"), nullptr);
    }
}

}  // namespace
}  // namespace engine
