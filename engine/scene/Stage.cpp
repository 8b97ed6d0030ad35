/*
 * Drives each frame: step() advances the clock, polls the network, changes scenes, runs the tasks,
 * lets go of kept objects and commits the store, in that order. A scene change waits in nextScene_
 * until step() reaches it, at the darkest point when there is a fade. drawList() then lays that
 * darkness over the scene.
 */
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/Store.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Tasks wait while their node is not running, so this node is entered at once; its timers need no
// scene.
Stage::Stage() : timers_(make<Node>()) {
    timers_->enter();
}

Stage::~Stage() {
    if (scene_) scene_->exit();
    scheduler_.clear();
}

// The largest centred part of the design area with the screen's proportions. A design of 960 by
// 640 on a 1920 by 1080 screen gives 960 by 540, starting at (0, 50).
Rect Stage::visibleRect() const {
    const Size screen = device_ ? device_->screenSize() : designSize_;
    if (screen.empty()) return {{}, designSize_};
    const Size visible{std::min(designSize_.width, designSize_.height * screen.width / screen.height),
                       std::min(designSize_.height, designSize_.width * screen.height / screen.width)};
    return {designSize_.center() - visible.center(), visible};
}

void Stage::replaceScene(RefPtr<Node> scene, float fadeSeconds) {
    if (!scene || scene == scene_) return;
    if (nextScene_ && nextScene_ != scene) {
        nextScene_->stopEverything();
        keepUntilFrameEnds(nextScene_);
    }
    nextScene_ = std::move(scene);
    // A fade that cuts into another starts as dark as that one has got.
    const float elapsed = darkness() * fadeSeconds / 2;
    // A fade of 1 second that is 0.25 in has darkness 0.5, so a new one of 2 seconds starts at
    // 0.5, which is just as dark.
    fade_ = fadeSeconds > 0 ? std::optional<Fade>({fadeSeconds, elapsed}) : std::nullopt;
}

float Stage::darkness() const {
    return fade_ ? 1 - std::abs(2 * fade_->elapsed / fade_->seconds - 1) : 0;
}

void Stage::advanceSceneChange(float seconds) {
    if (fade_) fade_->elapsed += seconds;
    if (nextScene_ && (!fade_ || fade_->elapsed >= fade_->seconds / 2 - kTimeSlack)) enterNextScene();
    if (fade_ && fade_->elapsed >= fade_->seconds - kTimeSlack) fade_.reset();
}

void Stage::enterNextScene() {
    input_.touchCancelled();
    if (scene_) {
        scene_->exit();
        scene_->stopEverything();
    }
    // The old scene goes first: what its destructors undo must not be something that the new one has set up.
    scene_ = std::exchange(nextScene_, nullptr);
    // nextScene_ is already empty here, so a scene may ask for another change while it enters.
    scene_->enter();
}

void Stage::stopAnimation() {
    input_.touchCancelled();
    animating_ = false;
    // step() returns early from now on and no longer commits, so it is done here.
    Store::getInstance().commit();
}

void Stage::step(float seconds) {
    if (!animating_) return;
    Clock::getInstance().advance(seconds);
    Http::getInstance().poll();
    // Before the tasks run, so what a new scene starts on entering gets its first step in this
    // frame.
    advanceSceneChange(seconds);
    scheduler_.run(seconds);
    // A destructor may remove further nodes.
    while (!kept_.empty()) std::exchange(kept_, {});
    Store::getInstance().commit();
}

const DrawList& Stage::drawList() {
    drawList_.reset(visibleRect());
    if (scene_) scene_->visit(drawList_, {}, kWhite);
    drawList_.addFill(DrawList::cornersOf(visibleRect(), {}), mix(kTransparent, kBlack, darkness()));
    return drawList_;
}

void Stage::after(float seconds, std::function<void()> callback) {
    timers_->after(seconds, std::move(callback));
}

void Stage::keepUntilFrameEnds(RefPtr<Ref> object) {
    kept_.push_back(std::move(object));
}

std::optional<Image> Stage::render(const DrawList& list, Size pixels) {
    if (!device_) return std::nullopt;
    return device_->renderer().drawToImage(list, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

std::optional<Image> Stage::renderToImage(Node& node, Size size) {
    DrawList list({{}, size}, kTransparent);
    node.visit(list, {}, kWhite);
    return render(list, size);
}

std::optional<Image> Stage::renderScreen() {
    return render(drawList(), device_ ? device_->screenSize() : Size{});
}

void Stage::captureScreen(const std::string& fileName, std::function<void(bool, const std::string&)> done) {
    after(0, [this, fileName, done = std::move(done)] {
        Files& files = Files::getInstance();
        // Keeps what follows the last slash. Without one, rfind gives npos, and adding 1 wraps to
        // 0, which keeps the whole name.
        const std::string path = files.writablePath() + fileName.substr(fileName.rfind('/') + 1);
        const std::optional<Image> image = renderScreen();
        done(image && files.write(path, image->encodePng()), path);
    });
}

bool Stage::openUrl(const std::string& url) {
    const bool known = url.starts_with("http://") || url.starts_with("https://") || url.starts_with("market://");
    // As unsigned char, bytes above 0x7f pass; where char is signed they would be negative and
    // count as below a space.
    const bool printable = std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!known || !printable) {
        logInfo("an address that is no http, https or market one was not opened");
        return false;
    }
    if (device_) device_->openUrl(url);
    return true;
}

}  // namespace engine
