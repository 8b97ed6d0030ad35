/*
 * Plays the running game as a script would: it finds nodes by name, feeds input to the stage and
 * steps frames so that the game can respond. Game time passes through step, which also holds a
 * frame back while network answers are due. A failed check goes through fail, which counts and
 * reports it and returns false, so the caller decides whether to go on.
 */
#include "tools/drive/Driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "tools/drive/HeadlessGame.h"

using namespace engine;

namespace quorvel {
namespace {

/// In real time. A request that takes longer is not waited for again.
constexpr double kPatienceSeconds = 3;
constexpr int kPreviewZ = 10000;

Input& input() {
    return Stage::getInstance().input();
}

/// In the order of drawing, each with the names on the way to it.
void forEachVisible(Node* node, const std::function<void(Node&, const std::string&)>& visit, std::string path = {}) {
    // A hidden node hides everything below it.
    if (!node || !node->isVisible()) return;
    // Unnamed nodes add nothing: a `buy` in an unnamed row of `shop` is visited as shop/buy.
    if (!node->name().empty()) path += (path.empty() ? "" : "/") + node->name();
    visit(*node, path);
    for (const RefPtr<Node>& child : node->children()) forEachVisible(child.get(), visit, path);
}

void forEachVisible(const std::function<void(Node&, const std::string&)>& visit) {
    forEachVisible(Stage::getInstance().runningScene(), visit);
}

// Levels may be skipped: shop/buy matches a node `buy` with a `shop` anywhere above it. Each
// ancestor is tried in turn, so one that fits by name but not by the rest of the path does not end
// the search.
bool isAt(const Node& node, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (node.name() == path) return true;
    if (slash == std::string_view::npos || node.name() != path.substr(slash + 1)) return false;
    for (const Node* above = node.parent(); above; above = above->parent()) {
        if (isAt(*above, path.substr(0, slash))) return true;
    }
    return false;
}

}  // namespace

bool Driver::fail(const std::string& why) {
    ++failures_;
    reportFailure(why);
    return false;
}

void Driver::step() {
    Http& http = Http::getInstance();
    // unanswered_ counts the requests given up on. If one hangs, the first step waits 3 s and sets
    // it to 1; later steps wait only when a second is pending. The minimum lowers it again once
    // requests finish.
    unanswered_ = std::min(unanswered_, http.pendingCount());
    if (http.pendingCount() > unanswered_ && !http.waitForAnswers(kPatienceSeconds)) unanswered_ = http.pendingCount();
    Stage::getInstance().step();
}

void Driver::wait(float seconds) {
    for (long frames = std::lround(seconds / Stage::kFrameTime); frames > 0; --frames) step();
}

bool Driver::waitUntil(const std::function<bool()>& condition, float mostSeconds, std::string_view what) {
    // Tested before the first frame and again after the last, so 0 seconds means one test and no
    // step.
    for (long frames = std::lround(mostSeconds / Stage::kFrameTime); !condition(); --frames) {
        if (frames <= 0) return fail(format("waited %g s in vain for %s", mostSeconds, std::string(what).c_str()));
        step();
    }
    return true;
}

bool Driver::waitFor(std::string_view path, float mostSeconds) {
    // A node found during a change of scene does not count.
    return waitUntil([&] { return !Stage::getInstance().isChangingScene() && isShown(path); }, mostSeconds, path);
}

Node* Driver::topmost(std::string_view path) const {
    Node* last = nullptr;
    forEachVisible([&](Node& node, const std::string&) {
        // Nodes come in drawing order, so the last match lies on top.
        if (isAt(node, path)) last = &node;
    });
    return last;
}

std::string Driver::text(std::string_view path) {
    if (const auto* label = find<Label>(path)) return label->text();
    fail("no label on show is named " + std::string(path));
    return {};
}

bool Driver::showsText(std::string_view words) const {
    bool found = false;
    forEachVisible([&](Node& node, const std::string&) {
        const auto* label = dynamic_cast<Label*>(&node);
        found |= label && label->text().find(words) != std::string::npos;
    });
    return found;
}

std::string Driver::tree() const {
    std::string lines;
    forEachVisible([&](Node& node, const std::string& path) {
        const auto* label = dynamic_cast<Label*>(&node);
        if (node.name().empty() && !label) return;
        const Rect box = node.worldBox();
        // An unnamed label is shown as /- after the path of its nearest named ancestor.
        lines += format("%s%s [%.0f %.0f %.0f %.0f]", path.c_str(), node.name().empty() ? "/-" : "", box.minX(),
                        box.minY(), box.size.width, box.size.height);
        if (label) {
            std::string text = label->text();
            // Keeps each node on one line.
            std::ranges::replace(text, '\n', ' ');
            lines += " \"" + text + '"';
        }
        lines += '\n';
    });
    return lines;
}

bool Driver::tap(std::string_view path) {
    const Node* node = topmost(path);
    return node ? tap(*node) : fail("no node on show is named " + std::string(path));
}

bool Driver::tap(const Node& node) {
    const Vec2 middle = node.worldBox().center();
    if (!Stage::getInstance().visibleRect().contains(middle)) return fail(node.name() + " is off the screen");
    tap(middle);
    return true;
}

void Driver::tap(Vec2 point) {
    input().touchBegan(point);
    // Lets one frame pass with the finger down.
    step();
    input().touchEnded(point);
    step();
}

void Driver::drag(Vec2 from, Vec2 to) {
    constexpr int kMovingFrames = 6;
    constexpr int kRestingFrames = 12;
    input().touchBegan(from);
    for (int frame = 1; frame <= kMovingFrames + kRestingFrames; ++frame) {
        // The finger is halfway at frame 3 and at `to` from frame 6; the 12 frames after that hold
        // it still, so it is at rest when lifted.
        if (frame <= kMovingFrames) input().touchMoved(mix(from, to, static_cast<float>(frame) / kMovingFrames));
        step();
    }
    input().touchEnded(to);
    step();
}

void Driver::key(Key key) {
    input().keyPressed(key);
    input().keyReleased(key);
    step();
}

void Driver::type(std::string_view text) {
    input().textTyped(text);
    step();
}

void Driver::spendInBackground(int seconds) {
    Application& application = HeadlessGame::current().session().application();
    application.applicationDidEnterBackground();
    // Moves the clock without stepping, so the game meets the whole gap at once on its return.
    Clock::getInstance().advance(seconds);
    application.applicationWillEnterForeground();
}

bool Driver::restart(bool offline) {
    std::string error;
    return HeadlessGame::current().restart(offline, error) || fail(error);
}

bool Driver::showLayout(const std::string& path) {
    Stage& stage = Stage::getInstance();
    // The layout is attached to the running scene, so there must be one first.
    if (!waitUntil([&] { return stage.runningScene() != nullptr; }, 1, "a scene")) return false;
    Layout* layout = stage.runningScene()->addChild(Layout::load(path), kPreviewZ);
    if (!layout) return fail("cannot show " + path);
    layout->setPosition(stage.visibleRect().center());
    if (layout->hasAnimation("in")) layout->play("in");
    return true;
}

bool Driver::shot(const std::string& file) {
    const std::optional<Image> image = Stage::getInstance().renderScreen();
    if (!image) return fail("the screen cannot be drawn");
    // A relative name is resolved against the working directory before Files gets it.
    return Files::getInstance().write(std::filesystem::absolute(file), image->encodePng()) ||
           fail("cannot write " + file);
}

}  // namespace quorvel
