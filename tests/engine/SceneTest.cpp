/*
 * Runs nodes, actions, timers, scene changes and particles on a stage whose time moves only when a
 * test calls wait or step, so results can be checked to the frame. Callbacks leave their names in
 * a shared list of events, whose order is what many tests compare. The remaining tests check which
 * quads reach the draw list, which addresses may be opened and how UTF-8 is decoded.
 */
#include "engine/core/Text.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Shapes.h"
#include "tests/support/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Scene = StageTest;

TEST_F(Scene, PointsGoThroughAnchorScaleAndClockwiseRotation) {
    Node* node = scene->addChild(make<Node>());
    node->setSize({100, 40});
    node->setAnchor({0.5, 0.5});
    node->setPosition({200, 300});
    node->setScale(2);
    node->setRotation(90);
    // The anchor is the middle, (50, 20), so this point lies 50 to its right. Scale 2 makes that
    // 100 and a quarter turn clockwise points it down: (200, 300 - 100).
    EXPECT_THAT(node->toWorld({100, 20}), IsNear(200, 200));
    EXPECT_THAT(node->toLocal({200, 200}), IsNear(100, 20));
    node->setScale(0);
    // At scale 0 there is no way back from world to local points, and the node must then contain
    // none, not even its own position.
    EXPECT_FALSE(node->containsWorldPoint({200, 300}));
}

TEST_F(Scene, AWholeSpinLeavesANodeExactlyUpright) {
    Node* node = scene->addChild(make<Node>());
    // The delay is no whole number of frames, so the turn starts and ends within a frame. The
    // check below is exact, so no rounding may be left over.
    node->run(sequence(delay(0.013F), rotateBy(0.7F, 360)));
    for (int frame = 0; frame < 60; ++frame) Stage::getInstance().step();
    EXPECT_EQ(node->toParent()({1, 0}), Vec2(1, 0));
}

TEST_F(Scene, ActionsWaitForTheSceneAndFireInTheOrderTheyWereStarted) {
    const auto late = make<Node>();
    // Started before the others but outside the scene, so the second that follows does not count
    // for it. Once added it still fires first, as the order of starting decides, not that of
    // adding or of depth.
    late->after(0.5F, note("late"));
    wait(1);
    Node* above = scene->addChild(make<Node>(), 5);
    Node* below = scene->addChild(make<Node>(), 1);
    above->after(0.5F, note("first"));
    below->after(0.5F, note("second"));
    above->run(sequence(delay(0.21F), delay(0.29F), call(note("third"))));
    scene->addChild(late);
    // Stops one frame short of the half second, so that a single step makes all four due together.
    wait(0.5F - Stage::kFrameTime);
    EXPECT_THAT(events, IsEmpty());
    stage().step();
    EXPECT_THAT(events, ElementsAre("late", "first", "second", "third"));
}

TEST_F(Scene, ActionsCombine) {
    Node* node = scene->addChild(make<Node>());
    node->run(sequence(repeat(2, moveBy(0.25F, {10, 0})), call(note("done"))));
    node->run(moveBy(0.1F, {0, 8}));
    node->run(forever(rotateBy(1, 90)), 7);
    wait(0.5F);
    // Both moves act on the same node at once: two times 10 in x, and 8 in y.
    EXPECT_THAT(node->position(), IsNear(20, 8));
    EXPECT_THAT(events, ElementsAre("done"));
    wait(1.5F);
    node->stopActions(7);
    wait(1);
    // Two seconds at 90 degrees each make 180. The second after stopActions(7) adds nothing.
    EXPECT_NEAR(node->rotation(), 180, 0.01);

    node->run(splineTo(1, {{0, 0}, {50, 80}, {100, 0}}, 0));
    wait(0.5F);
    EXPECT_THAT(node->position(), IsNear(50, 80));
}

TEST_F(Scene, AnEndlessActionThatTakesNoTimeRunsOnceAFrame) {
    // Each round takes no time, so an unlimited forever would never leave its first frame.
    scene->run(forever(call(note("tick"))));
    wait(3 * Stage::kFrameTime);
    EXPECT_EQ(events.size(), 3U);
}

TEST_F(Scene, ACallbackMayRemoveItsParentWhichThenEndsWithTheFrame) {
    const WeakPtr<Node> parent = scene->addChild(make<Node>());
    const WeakPtr<Node> child = parent->addChild(make<Node>());
    child->after(0, [&] {
        parent->removeFromParent();
        // The parent is out of the scene already, yet the child can still be used here: both live
        // until the frame ends.
        child->setName("still here");
    });
    child->after(0, note("never"));
    stage().step();
    EXPECT_FALSE(parent || child);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(Scene, ATimerIsKeptOnceByItsKey) {
    scene->schedule("hint", 1, [this](float) { note("hint")(); });
    wait(0.5F);
    scene->schedule("hint", 1, [this](float) { note("twin")(); });
    wait(1.5F);
    scene->unschedule("hint");
    wait(2);
    // The second call with the same key neither replaces the callback nor restarts the count: the
    // timer fires at 1 and 2 seconds, where a restart at 0.5 would have let it fire only once.
    EXPECT_THAT(events, ElementsAre("hint", "hint"));
}

TEST_F(Scene, AReplacedSceneStaysUntilTheNextFrameAndAFadeTakesNoTouches) {
    const auto listening = [this](const std::string& name) {
        auto node = make<Node>();
        node->listenToTouches({.began = [this, name](const Touch&) {
            events.push_back(name);
            return true;
        }});
        return node;
    };
    const auto second = listening("second");
    const auto third = listening("third");
    stage().replaceScene(second);
    EXPECT_EQ(stage().runningScene(), scene.get());
    stage().step();
    tap({});

    stage().replaceScene(third, 0.4F);
    for (int frame = 0; frame < 24; ++frame) {
        // The fade's 0.4 seconds are 24 frames. The scenes change places halfway, at frame 12, and
        // none of the taps in between reaches either.
        EXPECT_EQ(stage().runningScene(), frame < 12 ? second.get() : third.get());
        tap({});
        stage().step();
    }
    tap({});
    EXPECT_THAT(events, ElementsAre("second", "third"));
}

TEST_F(Scene, AlikeQuadsShareABatchAndThoseOutOfViewAreDropped) {
    for (const int x : {0, 100, 900}) scene->addChild(make<ColorLayer>())->setPosition({x, 0});
    const DrawList& list = stage().drawList();
    ASSERT_EQ(list.batches().size(), 1U);
    // The layer at x = 900 lies outside the view, so two quads remain.
    EXPECT_EQ(list.batches()[0].quadCount, 2);
}

TEST_F(Scene, ParticlesLiveOutTheirTimeWhetherOrNotAnybodyLooks) {
    auto* burst = scene->addChild(
        make<Particles>(Emitter{.maxParticles = 8, .duration = 0.1F, .emissionRate = 500, .life = {1}}));
    auto* fountain = scene->addChild(make<Particles>(Emitter{.maxParticles = 50, .emissionRate = 20, .life = {1}}));
    wait(0.5F);
    // At 500 a second for 0.1 seconds 50 would come, but no more than 8 are allowed. Each lives
    // one second, so all are still there.
    EXPECT_EQ(burst->particleCount(), 8);
    wait(20);
    EXPECT_EQ(burst->particleCount(), 0);
    // Twenty a second that live one second each settle at about 20.
    EXPECT_NEAR(fountain->particleCount(), 20, 1);
}

TEST_F(Scene, OnlyWebAndMarketAddressesAreOpened) {
    for (const char* url : {"https://example.org/a?b=c", "market://details?id=x"}) EXPECT_TRUE(stage().openUrl(url));
    for (const char* url : {"file:///etc/passwd", "-x", "", "http://a b", "http://a\n"})
        EXPECT_FALSE(stage().openUrl(url));
}

TEST(Utf8, GoesBothWaysAndReplacesWhatIsMalformed) {
    // One character each of one, two, three and four bytes.
    const std::string text = "a\u00e9\u20ac\U0001F34A";
    EXPECT_EQ(decodeUtf8(text), U"a\u00e9\u20ac\U0001F34A");
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    // The cut-off pair, the stray byte and the overlong pair give one replacement each, and the z
    // after the cut-off pair survives.
    EXPECT_EQ(decodeUtf8("\xe2\x82z\x80\xc0\xaf"), U"\ufffdz\ufffd\ufffd");
}

}  // namespace
}  // namespace engine
