/*
 * Tests how Profile turns keys into sprite frames, animations, particles and effect nodes, first
 * from what AppDelegate::setUp loads and then from plist files that the tests write into a
 * temporary folder. loadProfile adds to the entries already there, and removeAll drops them.
 * Lookups differ on a miss: frames and animations come back null, while an effect comes back as an
 * empty node with a short lifetime.
 */
#include "Classes/services/Profile.h"

#include "Classes/AppDelegate.h"
#include "Classes/services/Kit.h"
#include "Classes/ux/Constants.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Skeleton.h"
#include "tests/support/BareTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace quorvel;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct ProfileTest : testing_support::BareTest {
    ProfileTest() { AppDelegate::setUp(); }

    Profile& profile = Profile::getInstance();
};

TEST_F(ProfileTest, AKeyIsItsPartsUpToTheFirstEmptyOne) {
    EXPECT_EQ(profile.spriteFrameForKey("j1", JEWEL_FRAME_ROW)->name, "j1_row.png");
    // The empty second part ends the key, so the third is not looked at.
    EXPECT_EQ(profile.spriteFrameForKey("cage", "", "ignored")->name, "cage.png");
    EXPECT_EQ(profile.animationForKey("Portal", "In")->frames.front()->name, "portal_in1.png");
    EXPECT_EQ(profile.spriteFrameForKey("j1"), nullptr);
    EXPECT_EQ(profile.animationForKey("Portal"), nullptr);
}

TEST_F(ProfileTest, FramesOutliveTheirSheet) {
    // A weak pointer keeps nothing alive, so a frame found after the sheet is gone must be held
    // elsewhere.
    const WeakPtr<SpriteFrame> frame = profile.spriteFrameForKey("cage");
    Pictures::getInstance().removeSheet("res/resource.plist");
    ASSERT_NE(frame.get(), nullptr);
    EXPECT_EQ(profile.spriteFrameForKey("cage"), frame.get());
}

TEST_F(ProfileTest, AnEffectIsAFreshCopyThatKnowsItsLifetime) {
    const RefPtr<Node> effect = profile.csbNodeForKey("effect_break_j1");
    // stof stops at the f of a text such as "0.1f", and asking for more than 0.1 rules out the
    // lifetime given to unknown keys.
    EXPECT_GT(std::stof(effect->userObject()), 0.1F);
    ASSERT_FALSE(effect->children().empty());
    EXPECT_NE(dynamic_cast<Skeleton*>(effect->children().front().get()), nullptr);
    // The first copy is still held, so its address can't be reused and unequal pointers mean two
    // objects.
    EXPECT_NE(effect->children().front(), profile.csbNodeForKey("effect_break_j1")->children().front());
    EXPECT_EQ(profile.csbNodeForKey("unknown")->userObject(), "0.1f");
}

TEST_F(ProfileTest, ACopyOfAnEffectLeavesOutPlainSprites) {
    const RefPtr<Node> source = make<Node>();
    source->addChild(make<Sprite>());
    // The order 3 marks the particle: one child at 3 in the copy means that the sprite was dropped
    // and the order kept.
    source->addChild(profile.particleForKey("effect_explode"), 3);

    const RefPtr<Node> copy = Kit::cloneNode(source.get());
    ASSERT_EQ(copy->children().size(), 1);
    EXPECT_EQ(copy->children().front()->zOrder(), 3);
}

TEST_F(ProfileTest, ASecondFileAddsToTheFirstAndRemovingAllUnloadsBoth) {
    const testing_support::TempFolder folder;
    profile.loadProfile(folder.write("more.plist", R"(<plist><dict><key>SpriteFrame</key><dict>
        <key>cage</key><string>socola.png</string>
        <key>gate</key><dict><key>animation</key><dict>
          <key>format</key><string>portal_out%d.png</string><key>frameCount</key><integer>2</integer>
        </dict></dict></dict></dict></plist>)"));
    // The later file wins where both have a key: cage was cage.png before.
    EXPECT_EQ(profile.spriteFrameForKey("cage")->name, "socola.png");
    // The new file has no socola key, so this one is left from the first.
    EXPECT_NE(profile.spriteFrameForKey("socola"), nullptr);
    EXPECT_EQ(profile.animationForKey("gate", "animation")->frames.size(), 2);
    EXPECT_TRUE(profile.isLoaded());

    profile.removeAll();
    EXPECT_FALSE(profile.isLoaded());
    EXPECT_EQ(profile.animationForKey("PortalIn"), nullptr);
    EXPECT_TRUE(profile.csbNodeForKey("effect_break_j1")->children().empty());
}

// One plist animation and what must come of it. The first two texts go into the file as they are,
// and a null line leaves the log unchecked.
struct AnimationCase {
    const char* frameCount;
    const char* delay;
    /// Frames of the animation, or -1 for none at all.
    int frames;
    const char* line;
};

TEST_F(ProfileTest, AnAnimationWithACountOrADelayBeyondItsBoundsIsRefusedInOneLine) {
    // Zero frames is valid and gives an empty animation, not none; ten frames of which eight exist
    // give those eight and a fault.
    constexpr std::array kCases = std::to_array<AnimationCase>({
        {"<integer>2000000000</integer>", "<real>0.08</real>", -1, R"("gate/frameCount" is 2e+09, outside 0 to 1000)"},
        {"<integer>-3</integer>", "<real>0.08</real>", -1, R"("gate/frameCount" is -3)"},
        {"<integer>2</integer>", "<real>1e300</real>", -1, R"("gate/delay" is 1e+300)"},
        {"<integer>2</integer>", "<real>inf</real>", -1, R"("inf" is no real)"},
        {"<integer>2</integer>", "<real>-1</real>", -1, R"("gate/delay" is -1)"},
        {"<integer>0</integer>", "<real>0</real>", 0, nullptr},
        {"<integer>10</integer>", "<real>0.08</real>", 8, "animation gate lacks 2 of its 10 frames"},
    });
    const testing_support::TempFolder folder;
    for (const AnimationCase& given : kCases) {
        SCOPED_TRACE(std::string(given.frameCount) + given.delay);
        // Without this a refused case could find the gate of the pass before.
        profile.removeAll();
        profile.loadProfile(folder.write("more.plist", std::string(R"(<plist><dict><key>Animations</key><dict>
            <key>gate</key><dict><key>format</key><string>portal_out%d.png</string>
            <key>frameCount</key>)") + given.frameCount + "<key>delay</key>" +
                                                           given.delay + "</dict></dict></dict></plist>"));
        const RefPtr<Animation> animation = profile.animationForKey("gate");
        EXPECT_EQ(animation ? std::ssize(animation->frames) : -1, given.frames);
        if (given.line) {
            EXPECT_THAT(log.takeFaults(), ElementsAre(AllOf(HasSubstr("more.plist"), HasSubstr(given.line))));
        }
    }
}

}  // namespace
