/*
 * Runs the game in an SDL window from its opening to the shutdown. runInWindow() opens the window
 * and wraps it in a WindowDevice; launchAndRun() attaches that to the stage, launches the
 * application and hands over to MainLoop. The loop delivers events, takes the steps that are due
 * and presents the stage's draw list, which the device skips if it is already on the screen. On
 * the way out the stage goes first, then the other singletons, the mixer, the window and SDL.
 */
#include "engine/backend/sdl/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/backend/Browser.h"
#include "engine/backend/Screen.h"
#include "engine/backend/StepPacer.h"
#include "engine/backend/sdl/GlesWindow.h"
#include "engine/backend/sdl/InputEvents.h"
#include "engine/backend/sdl/MixerOutput.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;

double now() {
    // A steady clock, so that a change of the machine's time neither skips steps nor piles them
    // up.
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<MixerOutput> openMixerOnOwnThread() {
    auto mixer = MixerOutput::open();
    SDL_TLSCleanup();  // SDL does this only for the threads that it starts itself.
    return mixer;
}

class WindowDevice : public Device {
public:
    // screen_ may be worked out from window_, as the parameter has been moved from by then, so
    // window_ must stay declared before screen_.
    WindowDevice(std::unique_ptr<GlesWindow> window, const WindowOptions& options)
        : window_(std::move(window)), screen_(withoutBars(options.size.empty() ? window_->pixelSize() : options.size)) {
        SDL_SetWindowTitle(window_->handle(), options.title.c_str());
        SDL_GL_SetSwapInterval(1);
        // SDL may begin with text input on; here it waits for setTextInput().
        SDL_StopTextInput();
    }

    /// The window is the view, and is there before the launch.
    void openView(const std::string& title, Size) override { SDL_SetWindowTitle(window_->handle(), title.c_str()); }
    Size screenSize() const override { return screen_; }
    Renderer& renderer() override { return window_->renderer(); }
    void setTextInput(bool on) override { (on ? SDL_StartTextInput : SDL_StopTextInput)(); }
    void openUrl(const std::string& url) override {
        if (!openOnDesktop(url)) logInfo("no browser could be started");
    }

    Size windowSize() const { return window_->size(); }

    void show() {
        setIcon();
        SDL_ShowWindow(window_->handle());
    }

    void present(const DrawList& list) {
        GlesRenderer& renderer = window_->renderer();
        // An empty shown_ equals no list, so the first call draws, as does the one after
        // forgetShown(). An equal list is drawn again if the renderer lacks its textures.
        if (shown_ == list && renderer.hasTexturesOf(list)) return;
        // Fitted anew for each drawing, so a resized window changes the bars and the scale but not
        // screen_.
        renderer.drawToWindow(list, fitInside(screen_, window_->pixelSize()));
        SDL_GL_SwapWindow(window_->handle());
        shown_ = list;
    }

    void forgetShown() { shown_.reset(); }

private:
    void setIcon() {
        auto icon = Image::decode(Files::getInstance().read("icon.png").value_or(""));
        if (!icon) return;
        // The surface borrows the icon's pixels, so `icon` must outlive it. A row is four bytes a
        // pixel: 256 for a width of 64. SDL copies the picture for the window, so the surface can
        // be freed at once.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                                  icon->width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_SetWindowIcon(window_->handle(), surface);
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<GlesWindow> window_;
    Size screen_;
    std::optional<DrawList> shown_;
};

class MainLoop {
public:
    MainLoop(Application& application, WindowDevice& device) : application_(application), device_(device) {}

    void run() {
        showFirstFrame();
        // The picture does not wait for what it can do without.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        openingMixer_ = std::async(std::launch::async, &openMixerOnOwnThread);

        // The time spent on the first frame and the start of the controllers must not count as
        // steps that are due.
        pacer_.restart(now());
        while (handleEvents()) {
            takeMixer();
            const int steps = pacer_.takeDueSteps(now());
            for (int i = 0; i < steps; ++i) Stage::getInstance().step();
            // When two steps are due, both are taken but only the second is drawn.
            if (steps > 0) device_.present(Stage::getInstance().drawList());
            std::this_thread::sleep_for(Seconds(pacer_.timeToNextStep(now())));
        }
        // Closing counts as going to the background, so the application is told and the store is
        // committed. If the window was minimised, that has already happened and this does nothing.
        setInBackground(true);
    }

private:
    void showFirstFrame() {
        Stage::getInstance().step();
        device_.show();
        device_.present(Stage::getInstance().drawList());
        logInfo(kFirstFrameLine);
    }

    /// Waits here for as long as the window is minimised. False once it has been closed.
    bool handleEvents() {
        SDL_Event event;
        // In the background this blocks until an event comes, which is what halts the steps. Once
        // the window is back, the same loop polls and ends when the queue is empty.
        while ((inBackground_ ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) != 0) {
            if (event.type == SDL_QUIT) return false;
            // Input goes first: the event that minimises the window still finds inBackground_
            // false, so InputEvents can cancel a touch. Later events in the background are not
            // delivered.
            if (!inBackground_) input_.deliver(event, device_.windowSize());
            if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window.event);
        }
        return true;
    }

    void handleWindowEvent(int kind) {
        switch (kind) {
            case SDL_WINDOWEVENT_MINIMIZED: setInBackground(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            // A window that comes back also needs its picture drawn again, hence the fall through.
            case SDL_WINDOWEVENT_FOCUS_GAINED: setInBackground(false); [[fallthrough]];
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: device_.forgetShown(); break;
            default: break;
        }
    }

    void setInBackground(bool inBackground) {
        // A restored window may get several of these events in a row; only a real change reaches
        // the application.
        if (std::exchange(inBackground_, inBackground) == inBackground) return;
        if (inBackground) {
            application_.applicationDidEnterBackground();
            // After the application's own call, so that what it stores there is written too.
            Store::getInstance().commit();
        } else {
            application_.applicationWillEnterForeground();
            // Otherwise the time spent in the background would be due as steps.
            pacer_.restart(now());
        }
    }

    void takeMixer() {
        // get() below leaves the future invalid, so the mixer is taken once, and the zero wait
        // only asks whether it is ready.
        if (!openingMixer_.valid() || openingMixer_.wait_for(Seconds(0)) != std::future_status::ready) return;
        mixer_ = openingMixer_.get();
        if (!mixer_) logInfo("there is no sound device, so the game is silent");
        Audio::getInstance().setOutput(mixer_.get());
    }

    Application& application_;
    WindowDevice& device_;
    InputEvents input_;
    StepPacer pacer_{Stage::kFrameTime};
    bool inBackground_ = false;
    // As it comes from std::async, its destructor waits for the thread, so a quick exit may still
    // wait for the sound device.
    std::future<std::unique_ptr<MixerOutput>> openingMixer_;  // A sound server can take seconds to answer.
    std::unique_ptr<MixerOutput> mixer_;
};

bool launchAndRun(Application& application, WindowDevice& device) {
    // Owns the mixer that Audio is given a bare pointer to, so it must live until
    // resetSingletons() is done.
    MainLoop loop(application, device);
    Stage::getInstance().attach(device);
    const bool launched = application.applicationDidFinishLaunching();
    if (launched) {
        loop.run();
    } else {
        logFault("launch", "the game could not start");
    }
    Stage::destroyInstance();  // First, because what is in the scene may use any of the others as it goes.
    resetSingletons();
    return launched;
}

}  // namespace

int runInWindow(Application& application, const WindowOptions& options) {
    // These hints are set before onDisplay() starts the video subsystem. The last one lets the
    // click that focuses the window count as input too.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    std::string error;
    bool ran = false;
    if (auto window = GlesWindow::onDisplay(options.size, application.surfaceFormat(), error)) {
        WindowDevice device(std::move(window), options);
        ran = launchAndRun(application, device);
    } else {
        logFault("window", error);
    }
    // The device and its window are gone by now, since they live in the block above.
    SDL_Quit();
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}

void closeWindow() {
    // The event waits in SDL's queue until handleEvents() reads it, so the steps under way are
    // finished; it also wakes a minimised window.
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
}

}  // namespace engine
