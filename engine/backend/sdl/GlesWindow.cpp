/*
 * Opens an SDL window that carries an OpenGL ES 2 context, on the player's display or on SDL's
 * offscreen driver, and takes it down again. Both factories call startVideo() to choose the driver
 * and then create(), which makes the window, the context and the renderer in that order. Where a
 * step fails, the half-built object is dropped and its destructor undoes just what was done. The
 * members record how far things got, so their null and false values matter.
 */
#include "engine/backend/sdl/GlesWindow.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <vector>

#include "engine/backend/Screen.h"

namespace engine {
namespace {

constexpr int kRoomForTitleBar = 48;

std::string environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value ? value : "";
}

/// Left to itself, SDL falls back on a driver that shows nothing.
std::string displayDrivers() {
    // A driver named in the environment is passed on as it stands, whatever DISPLAY and
    // WAYLAND_DISPLAY say.
    if (std::string chosen = environment("SDL_VIDEODRIVER"); !chosen.empty()) return chosen;
    const bool x11 = !environment("DISPLAY").empty();
    const bool wayland = !environment("WAYLAND_DISPLAY").empty();
    if (x11) return wayland ? "x11,wayland" : "x11";
    return wayland ? "wayland" : "";
}

Size fitOnDisplay(Size wanted) {
    // The result of the call below is not looked at, so these values serve if SDL cannot tell the
    // bounds.
    SDL_Rect bounds{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &bounds);
    const Size room(bounds.w, bounds.h - kRoomForTitleBar);
    if (wanted.empty()) return fitInside(kNarrowestShape, room).size;
    // With 1920x1080 usable, a wanted 720x1280 is too tall and is fitted into 1920x1032, which
    // leaves 48 for the title bar.
    const bool fits = wanted.width <= static_cast<float>(bounds.w) && wanted.height <= static_cast<float>(bounds.h);
    return fits ? wanted : fitInside(wanted, room).size;
}

/// Mesa's libraries free nothing when they are unloaded, so each window would leak their memory anew.
void keepDriverLoaded() {
    std::vector<std::string> libraries;
    const auto note = [](dl_phdr_info* library, std::size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        return 0;
    };
    // The names are copied first and opened afterwards, so that dlopen() is not called from within
    // the loader's own walk.
    dl_iterate_phdr(note, &libraries);
    for (const std::string& path : libraries) {
        const bool isMesa = path.ends_with("_dri.so") || path.find("_mesa.so") != std::string::npos;
        // RTLD_NOLOAD loads nothing new: it finds the library already in the process, and
        // RTLD_NODELETE then keeps it there when SDL unloads it.
        if (isMesa) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace

std::unique_ptr<GlesWindow> GlesWindow::onDisplay(Size size, const SurfaceFormat& format, std::string& error) {
    auto window = std::make_unique<GlesWindow>();
    const std::string drivers = displayDrivers();
    // Without a display SDL is not even started, so the message is our own and not SDL's.
    if (drivers.empty() || !window->startVideo(drivers)) {
        error = "there is no display to open a window on";
        return nullptr;
    }
    if (window->create(fitOnDisplay(size), format, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) return window;
    error = std::string("cannot open an OpenGL ES 2 window: ") + SDL_GetError();
    return nullptr;
}

std::unique_ptr<GlesWindow> GlesWindow::offscreen(std::string& error) {
    // Nobody reads events here, so an interrupt must stay an interrupt.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto window = std::make_unique<GlesWindow>();
    // The 1x1 window is there because SDL makes a context only for a window.
    if (window->startVideo("offscreen") && window->create({1, 1}, {}, 0)) return window;
    error = std::string("cannot draw with OpenGL ES 2: ") + SDL_GetError();
    return nullptr;
}

GlesWindow::~GlesWindow() {
    // The renderer goes first, with its context current, because GL objects can be deleted only
    // through a current context. The context goes before its window, and the video subsystem last.
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size GlesWindow::size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {width, height};
}

Size GlesWindow::pixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

GlesRenderer& GlesWindow::renderer() {
    // Done at every call, so that several windows can be drawn to in turn. create() must have
    // succeeded, as renderer_ is not checked.
    SDL_GL_MakeCurrent(window_, context_);
    return *renderer_;
}

bool GlesWindow::startVideo(const std::string& drivers) {
    // Only the override priority beats an SDL_VIDEODRIVER in the environment; with less,
    // offscreen() could end up on a real display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return videoStarted_;
}

bool GlesWindow::create(Size size, const SurfaceFormat& format, unsigned flags) {
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
        {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
        {SDL_GL_CONTEXT_MINOR_VERSION, 0},
        {SDL_GL_RED_SIZE, format.red},
        {SDL_GL_GREEN_SIZE, format.green},
        {SDL_GL_BLUE_SIZE, format.blue},
        {SDL_GL_ALPHA_SIZE, format.alpha},
        {SDL_GL_DEPTH_SIZE, 0},
        {SDL_GL_STENCIL_SIZE, 0},  // Draw lists come clipped.
    };
    // SDL chooses the pixel format as it creates the window, so these must be set before that.
    for (const auto& [attribute, value] : attributes) SDL_GL_SetAttribute(attribute, value);

    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                               static_cast<int>(size.height), flags | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    // The driver's libraries are in the process only once there is a context. That context is also
    // current now, as the renderer below needs.
    keepDriverLoaded();
    renderer_ = std::make_unique<GlesRenderer>();
    return true;
}

}  // namespace engine

#ifdef __SANITIZE_ADDRESS__
/// SDL leaves its connection to the desktop's message bus behind.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}

/// GCC 12's sanitizer guesses where a loaded driver's thread-local block lies, now and then wrongly, and then crashes
/// as it looks for leaks.
extern "C" const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
