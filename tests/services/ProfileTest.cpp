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

namespace {

struct ProfileTest : testing_support::BareTest {
    ProfileTest() { AppDelegate::setUp(); }

    Profile& profile = Profile::getInstance();
};

TEST_F(ProfileTest, AKeyIsItsPartsUpToTheFirstEmptyOne) {
    EXPECT_EQ(profile.spriteFrameForKey("j1", JEWEL_FRAME_ROW)->name, "j1_row.png");
    EXPECT_EQ(profile.spriteFrameForKey("cage", "", "ignored")->name, "cage.png");
    EXPECT_EQ(profile.animationForKey("Portal", "In")->frames.front()->name, "portal_in1.png");
    EXPECT_EQ(profile.spriteFrameForKey("j1"), nullptr);
    EXPECT_EQ(profile.animationForKey("Portal"), nullptr);
}

TEST_F(ProfileTest, FramesOutliveTheirSheet) {
    const WeakPtr<SpriteFrame> frame = profile.spriteFrameForKey("cage");
    Pictures::getInstance().removeSheet("res/resource.plist");
    ASSERT_NE(frame.get(), nullptr);
    EXPECT_EQ(profile.spriteFrameForKey("cage"), frame.get());
}

TEST_F(ProfileTest, AnEffectIsAFreshCopyThatKnowsItsLifetime) {
    const RefPtr<Node> effect = profile.csbNodeForKey("effect_break_j1");
    EXPECT_GT(std::stof(effect->userObject()), 0.1F);
    ASSERT_FALSE(effect->children().empty());
    EXPECT_NE(dynamic_cast<Skeleton*>(effect->children().front().get()), nullptr);
    EXPECT_NE(effect->children().front(), profile.csbNodeForKey("effect_break_j1")->children().front());
    EXPECT_EQ(profile.csbNodeForKey("unknown")->userObject(), "0.1f");
}

TEST_F(ProfileTest, ACopyOfAnEffectLeavesOutPlainSprites) {
    const RefPtr<Node> source = make<Node>();
    source->addChild(make<Sprite>());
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
    EXPECT_EQ(profile.spriteFrameForKey("cage")->name, "socola.png");
    EXPECT_NE(profile.spriteFrameForKey("socola"), nullptr);
    EXPECT_EQ(profile.animationForKey("gate", "animation")->frames.size(), 2);
    EXPECT_TRUE(profile.isLoaded());

    profile.removeAll();
    EXPECT_FALSE(profile.isLoaded());
    EXPECT_EQ(profile.animationForKey("PortalIn"), nullptr);
    EXPECT_TRUE(profile.csbNodeForKey("effect_break_j1")->children().empty());
}

}  // namespace
