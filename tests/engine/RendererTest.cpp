/*
 * Records quads, pictures and clips in a draw list, has the headless device draw it to an image
 * and compares the pixels. Most of the geometry is one unit high, so that a whole picture can be
 * read as a row of eight letters. The fixture's list keeps what was added until it is reset, and a
 * test may draw it, add more and draw it again. One test looks at the list's own vertices, where
 * the pixels alone would not show the difference.
 */
#include <gmock/gmock.h>

#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "tests/support/FaultWatch.h"

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr Rect kView{{0, 0}, {8, 1}};

struct Drawing : testing::Test {
    // Drawing has to be enabled before any test asks the device for pixels.
    Drawing() { device.enableDrawing(); }

    static void fill(DrawList& into, float from, float to, Color color) {
        into.addFill(DrawList::cornersOf({{from, 0}, {to - from, 1}}, {}), color);
    }
    static DrawList shape(float from, float to) {
        DrawList mask(kView);
        fill(mask, from, to, kWhite);
        return mask;
    }

    std::vector<std::uint8_t> pixels(int width, int height) {
        return device.renderer().drawToImage(list, width, height).value().pixels;
    }
    /// The eight pixels of the view: red, green or '.'.
    std::string row() {
        const auto drawn = pixels(8, 1);
        std::string letters;
        // Four bytes make one pixel. Red is asked first, so a pixel with both red and green counts
        // as 'r'.
        for (std::size_t i = 0; i < drawn.size(); i += 4) letters += drawn[i] > 0 ? 'r' : drawn[i + 1] > 0 ? 'g' : '.';
        return letters;
    }

    testing_support::FaultWatch watch;
    HeadlessDevice device;
    DrawList list{kView};
};

TEST_F(Drawing, MasksNestInvertAndLeaveNoTrace) {
    list.pushClip(shape(1, 7), false);
    fill(list, 0, 8, kGreen);
    list.pushClip(shape(3, 5), true);
    fill(list, 0, 8, kRed);
    list.popClip();
    list.popClip();
    // Green fills 1 to 7. The inverted mask then keeps red out of 3 to 5, while the outer mask
    // still holds it within 1 to 7.
    EXPECT_EQ(row(), ".rrggrr.");

    list.pushClip(shape(6, 8), false);
    fill(list, 0, 8, kGreen);
    list.popClip();
    fill(list, 0, 1, kGreen);
    // The earlier drawing is still in the list. Pixels 0 and 7 lay outside the first mask and turn
    // green now, so neither mask outlived its pop.
    EXPECT_EQ(row(), "grrggrgg");
}

TEST_F(Drawing, AClipFollowsTheViewAndEndsWithItsPop) {
    list.reset({{16, 0}, {16, 1}});
    list.pushClip({{20, 0}, {6, 1}});
    fill(list, 0, 100, kRed);
    list.popClip();
    fill(list, 30, 32, kGreen);
    // Sixteen units share eight pixels, two each. The clip from 20 to 26 covers pixels 2 to 4, and
    // the green from 30 to 32 is pixel 7.
    EXPECT_EQ(row(), "..rrr..g");
}

TEST_F(Drawing, PicturesBlendTintAndAddTheirLight) {
    const auto halfRed = make<Texture>(Image{1, 1, {200, 0, 0, 128}});
    const auto over = [&](Color ground, Color tint, bool additive) {
        list.reset(kView, ground);
        list.addPicture(*halfRed, {{}, {1, 1}}, kView, {}, tint, additive);
        return pixels(1, 1);
    };
    const auto near = [](int value) { return testing::AllOf(testing::Ge(value - 1), testing::Le(value + 1)); };
    // Alpha 128 is about half: 200 * 128 / 255 is 100 of red, and 255 * 127 / 255 leaves 127 of
    // green.
    EXPECT_THAT(over(kGreen, kWhite, false), ElementsAre(near(100), near(127), 0, 255));
    // The tint halves the alpha again, to about a quarter, so red falls to 50 and green keeps 191.
    EXPECT_THAT(over(kGreen, {255, 255, 255, 128}, false), ElementsAre(near(50), near(191), 0, 255));
    EXPECT_THAT(over(kGreen, kWhite, true), ElementsAre(near(100), 255, 0, 255));
    // On a transparent ground the colour comes back undimmed, 200 and not 100, with its alpha
    // beside it.
    EXPECT_THAT(over(kTransparent, kWhite, false), ElementsAre(near(200), 0, 0, 128));
}

TEST_F(Drawing, APictureComesBackUprightAndAnEditedOneIsDrawnAnew) {
    const auto texture = make<Texture>(Image{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}});
    list.addPicture(*texture, {{}, {1, 2}}, kView, {}, kWhite);
    EXPECT_THAT(pixels(1, 2), ElementsAre(255, 0, 0, 255, 0, 0, 255, 255));
    texture->edit().pixels[1] = 255;
    // The list was not rebuilt: the change made through edit() has to reach a texture that was
    // already drawn. Red with full green is yellow.
    EXPECT_THAT(pixels(1, 2), ElementsAre(255, 255, 0, 255, 0, 0, 255, 255));
}

// A software renderer takes a quicker path for upright quads, from its second frame on.
TEST_F(Drawing, AClipAndItsInverseTogetherShowTheUncutPicture) {
    Image noise{16, 16, std::vector<std::uint8_t>(1024)};
    Random random;
    for (std::uint8_t& channel : noise.pixels) channel = static_cast<std::uint8_t>(random.next());
    const auto texture = make<Texture>(noise);
    constexpr Rect kSquare{{}, {256, 256}};
    const auto addPictures = [&] {
        for (int i = 0; i < 16; ++i) {
            const float slant = i % 3 == 1 ? 0.4F : 0;
            // Sixteen places in a grid of 64-unit cells, some slanted and some mirrored. For i = 6
            // the centre is column 2, row 1: (160.25, 96.25). The quarter keeps edges off whole
            // pixels.
            const Transform place{i % 5 == 4 ? -1.F : 1.F, slant, -slant, 1, i % 4 * 64 + 32.25F, i / 4 * 64 + 32.25F};
            const Color tint = i % 2 == 0 ? kWhite : Color{255, 128, 60, 200};
            list.addPicture(*texture, {{2, 2}, {12, 12}}, {{-25, -25}, {50, 50}}, place, tint, i % 3 == 2);
            list.addFill(DrawList::cornersOf({{}, {30, 9}}, place), {200, 20, 90, 128});
        }
    };
    list.reset(kSquare, kGreen);
    addPictures();
    // This first frame is thrown away, so that the one compared below comes from the quicker path.
    pixels(256, 256);
    const auto uncut = pixels(256, 256);

    DrawList stairs(kSquare);
    for (int i = 0; i < 6; ++i) stairs.addFill(DrawList::cornersOf({{i * 37.3, i * 31.7}, {80, 45}}, {}), kWhite);
    list.reset(kSquare, kGreen);
    // Each pixel is inside the stairs or outside them, so it gets the whole stack of pictures in
    // one pass and none in the other. Blending therefore adds up as without a clip, but for small
    // differences along the edges.
    for (const bool inverted : {false, true}) {
        list.pushClip(stairs, inverted);
        addPictures();
        list.popClip();
    }
    EXPECT_TRUE(std::ranges::equal(uncut, pixels(256, 256), [](int a, int b) { return std::abs(a - b) <= 8; }));
}

TEST_F(Drawing, AGridOfCellsClipsAsOneBoxAndCutsNothingThatLiesWithin) {
    DrawList cells(Rect{{}, {720, 1280}});
    const Transform board{.a = 0.84F, .d = 0.84F, .tx = 70.1F, .ty = 95.3F};
    for (int i = 0; i < 81; ++i)
        cells.addFill(DrawList::cornersOf({{i % 9 * 76, i / 9 * 76}, {76, 76}}, board), kWhite);
    list.reset(cells.view());
    list.pushClip(cells, false);
    list.addFill(DrawList::cornersOf({{1, 1}, {680, 680}}, board), kRed);
    // The clip adds no vertices, and the red quad keeps its four: 81 touching cells count as one
    // box of 684 units, and the quad ends at 681. Cut by cell, it would have many more.
    EXPECT_EQ(list.vertices().size(), 4U);
}

TEST_F(Drawing, AListMayHaveMoreQuadsThanOneCallCanDraw) {
    // With the green one, 20,001 quads have 80,004 corners, more than a 16-bit index can number.
    // Green comes last, so it shows only if drawing goes on past the first call.
    for (int i = 0; i < 20'000; ++i) fill(list, 0, 1, kRed);
    fill(list, 7, 8, kGreen);
    EXPECT_EQ(row(), "r......g");
}

}  // namespace
