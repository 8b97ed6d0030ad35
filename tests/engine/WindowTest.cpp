/*
 * Runs applications in an SDL window on a virtual display, and judges them by the pixels shown,
 * the callbacks heard and the number of pictures swapped to the screen. The fixture is test and
 * application at once: runInWindow() calls back into it, and the test body goes on when the window
 * has closed. So the display, steps and address must be set before that call, and results are read
 * after it.
 */
#include "engine/backend/sdl/Window.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/scene/Shapes.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

using namespace engine;
using testing::ElementsAre;

namespace {
int picturesShown = 0;
}

/// Stands in front of SDL's, to count what reaches the screen.
extern "C" void SDL_GL_SwapWindow(void* window) {
    ++picturesShown;
    // RTLD_NEXT finds the next definition after this one, which is SDL's own; a plain call by name
    // would come back here without end.
    reinterpret_cast<decltype(&SDL_GL_SwapWindow)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"))(window);
}

namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

/// Red, with a button in its upper right quarter that turns the quarter blue through a mask.
class Scene : public Node {
public:
    explicit Scene(std::vector<std::string>& heard) : heard_(heard) {
        setKeysEnabled(true);
        addChild(make<ColorLayer>(kRed));
        Button* button = addChild(make<Button>());
        button->setAnchor({0, 0});
        button->setPosition({360, 640});
        button->setSize({360, 640});
        button->onTap([this] {
            heard_.emplace_back("tap");
            // The mask starts at the middle of the scene, so the blue layer shows in the upper
            // right quarter alone and the rest stays red.
            const auto quarter = make<ColorLayer>();
            quarter->setPosition({360, 640});
            addChild(make<ClippingNode>(quarter))->addChild(make<ColorLayer>(kBlue));
        });
    }

private:
    void onKeyReleased(Key key) override { heard_.emplace_back(key == Key::Back ? "back" : "other key"); }
    bool onWheel(Vec2, float notches) override {
        heard_.emplace_back(notches > 0 ? "wheel away" : "wheel toward");
        return true;
    }

    std::vector<std::string>& heard_;
};

struct ARealWindow : testing::Test, Application {
    /// Sends the events, and waits until the pixel has the colour and the scene has heard so many things.
    struct Step {
        std::string events;
        int x, y;
        Color color;
        // Holds a step back when its pixel has the right colour already, as a red one does while
        // the keys are still on their way.
        std::size_t heardCount;
    };

    bool applicationDidFinishLaunching() override {
        Stage::getInstance().replaceScene(make<Scene>(heard));
        Stage::getInstance().after(0, [this] { follow(); });
        return true;
    }
    void applicationDidEnterBackground() override { heard.emplace_back("background"); }
    void applicationWillEnterForeground() override { heard.emplace_back("foreground"); }

    void follow() {
        // 1800 frames are the limit for all steps together. When they run out, the window closes
        // with steps left over, which the test then reports.
        if (steps.empty() || --framesLeft == 0) return closeWindow();
        Step& step = steps.front();
        // Emptied as it is sent, so that the frames spent waiting for the result do not send it
        // again.
        if (!step.events.empty()) display->send(std::exchange(step.events, {}));
        if (heard.size() >= step.heardCount && display->pixelAt(step.x, step.y) == step.color) steps.pop_front();
        Stage::getInstance().after(0, [this] { follow(); });
    }

    testing_support::FaultWatch watch;
    std::optional<testing_support::VirtualDisplay> display;
    std::vector<std::string> heard;
    std::deque<Step> steps;
    int framesLeft = 30 * 60;
};

TEST_F(ARealWindow, ShowsTheSceneTakesTheMouseAndKeysAndKeepsItsShape) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display.emplace(800, 640);
    const std::string window = "search --name Trial ";
    // Positions are those of the display, with y downward. In the wide window the button covers x
    // 400 to 580 and y 0 to 320. The clicks at 500 500 (lower half), at 700 100 (black border) and
    // with button 3 must go unheard; click 1 at 500 100 is the one tap. Click 4 is the wheel, and
    // of the later keys only Escape is heard, as Back.
    steps = {
        {"", 400, 320, kRed, 0},
        // Now as wide as the display, with the picture from 220 to 580.
        {window + "windowmove 0 0 windowsize 800 640 windowfocus", 570, 20, kRed, 0},
        {"", 210, 20, kBlack, 0},
        {"mousemove 500 500 click 1 mousemove 700 100 click 1 mousemove 500 100 click 3 click 1", 500, 100, kBlue, 1},
        {"", 500, 500, kRed, 1},
        {"", 590, 100, kBlack, 1},
        {"mousemove 300 500 click 4 key shift key alt+Tab key ctrl+c key Escape", 300, 100, kRed, 3},
        // What a window manager does to minimise a window, and to bring it back.
        {window + "windowunmap --sync windowmap --sync", 300, 100, kRed, 5},
    };
    EXPECT_EQ(runInWindow(*this, {.title = "Trial", .size = {180, 320}}), EXIT_SUCCESS);
    EXPECT_EQ(steps.size(), 0U);
    // The last "background" comes from closing the window.
    EXPECT_THAT(heard, ElementsAre("tap", "wheel away", "back", "background", "foreground", "background"));
}

/// Stands still, then moves, and goes on moving while it is minimised and restored.
struct AnIdleWindow : ARealWindow {
    bool applicationDidFinishLaunching() override {
        const auto square = make<ColorLayer>(kRed);
        const auto count = [this](const char* period) { return call([this, period] { endPeriod(period); }); };
        const auto minimise = [this] { display->send("search --name Trial windowunmap --sync sleep 0.5 windowmap &"); };
        // The 30 second move outlasts the minimising, so the scene is still changing while it is
        // hidden. The close after it is reached only if the window does not come back.
        square->run(sequence(delay(1), count("opening"), delay(0.5F), count("still"), moveBy(0.5F, {50, 0}),
                             call(minimise), moveBy(30, {600, 0}), call(&closeWindow)));
        Stage::getInstance().replaceScene(square);
        return true;
    }
    void applicationDidEnterBackground() override { endPeriod("moving"); }
    void applicationWillEnterForeground() override {
        endPeriod("minimised");
        closeWindow();
    }

    // Closing brings another background event and so a second "moving"; emplace() keeps the first
    // count.
    void endPeriod(const char* name) { shown.emplace(name, std::exchange(picturesShown, 0)); }

    std::map<std::string, int> shown;
};

TEST_F(AnIdleWindow, DrawsNothingWhileNothingMovesOrWhileItIsMinimised) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display.emplace(800, 640);
    EXPECT_EQ(runInWindow(*this, {.title = "Trial", .size = {180, 320}}), EXIT_SUCCESS);
    using testing::Gt, testing::Pair;
    EXPECT_THAT(shown, testing::UnorderedElementsAre(Pair("opening", Gt(0)), Pair("still", 0), Pair("moving", Gt(1)),
                                                     Pair("minimised", 0)));
}

/// Hands one address to the desktop, and closes.
struct AnOpeningWindow : ARealWindow {
    bool applicationDidFinishLaunching() override {
        Stage::getInstance().openUrl(url);
        closeWindow();
        return true;
    }

    std::string url;
};

TEST_F(AnOpeningWindow, StartsTheBrowserWithThePlayersOwnFileMaskAndTheAddressAsItIs) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    display.emplace(800, 640);
    // An opener that says what it was started with.
    const testing_support::TempFolder bin;
    const std::string heard = bin.path() + "/heard";
    // The script writes a .part file and renames it, so the awaited file is complete as soon as it
    // exists.
    const std::string opener = bin.write("xdg-open", "#!/bin/sh\n{ umask; printf '%s\\n' \"$1\"; } >'" + heard +
                                                         ".part' && mv '" + heard + ".part' '" + heard + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    // A copy, because setenv() may invalidate what getenv() points to, and the old value is put
    // back later.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
    umask(022);
    Files::keepToUser();

    // The & and the quotes mean something to a shell; the opener must still get the address
    // unchanged, as one argument.
    url = "https://example.test/a?b=1&c='$(touch${IFS}x)'";
    EXPECT_EQ(runInWindow(*this, {.title = "Trial", .size = {180, 320}}), EXIT_SUCCESS);
    setenv("PATH", path.c_str(), 1);
    // The opener may still be running when the window has closed, so it gets up to 500 * 10 ms = 5
    // seconds.
    for (int waits = 0; waits < 500 && !Files::getInstance().exists(heard); ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Files::getInstance().read(heard), format("%04o\n", Files::usualMask()) + url + "\n");
    // umask() tells the old mask only while setting a new one. The program's own must still shut
    // out group and others, although the opener was given the usual one.
    EXPECT_EQ(umask(S_IRWXG | S_IRWXO), S_IRWXG | S_IRWXO);
}

TEST_F(ARealWindow, SaysSoInOneLineWhenThereIsNoDisplay) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    EXPECT_EQ(runInWindow(*this, {}), EXIT_FAILURE);
    EXPECT_THAT(watch.takeFaults(), ElementsAre(testing::HasSubstr("no display")));
}

}  // namespace
