// An empty running scene with no device, and a folder of its own for files.
#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"

namespace engine {

// Members are built before the constructor's body runs, so the folder exists when Files is pointed
// at it. The destructor's body lets go of the scene and then resets the singletons, while the
// folder and the fault watch still live.
class StageTest : public testing::Test {
protected:
    StageTest() {
        Files::getInstance().setOverrideFolder(folder.path());
        Fonts::getInstance().setDefault("fonts/Carter One.ttf");
        scene = make<Node>();
        stage().replaceScene(scene);
        stage().step();
    }
    ~StageTest() override {
        scene = nullptr;
        resetSingletons();
    }

    static Stage& stage() { return Stage::getInstance(); }
    static void wait(float seconds) {
        // Rounded to whole frames, so less than half a frame steps nothing.
        for (long frames = std::lround(seconds / Stage::kFrameTime); frames > 0; --frames) stage().step();
    }
    // Both come between two frames: nothing is stepped while the finger is down.
    static void tap(Vec2 point) {
        stage().input().touchBegan(point);
        stage().input().touchEnded(point);
    }
    /// Moves in ten frames, and lifts at once.
    static void fling(Vec2 from, Vec2 to) {
        stage().input().touchBegan(from);
        for (int i = 1; i <= 10; ++i) {
            // The first move is a tenth of the way, and the last is at the end itself.
            stage().input().touchMoved(mix(from, to, i / 10.F));
            stage().step();
        }
        stage().input().touchEnded(to);
    }

    Layout* addLayout(const std::string& text) {
        // layout1.csb, layout2.csb and so on, so that one layout does not overwrite another.
        const std::string name = "layout" + std::to_string(++layouts_) + ".csb";
        folder.write(name, text);
        return scene->addChild(Layout::load(name));
    }
    /// A callback that adds a word to `events`.
    std::function<void()> note(std::string word) {
        // The callback holds this, so it must not run once the fixture has gone.
        return [this, word] { events.push_back(word); };
    }

    testing_support::FaultWatch faults;
    testing_support::TempFolder folder;
    RefPtr<Node> scene;
    std::vector<std::string> events;

private:
    int layouts_ = 0;
};

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << "it is (" << arg.x << ", " << arg.y << ")";
    return arg.distanceTo({x, y}) < 0.01F;
}

}  // namespace engine
