// The running game as the engine sees it: the scene on show, the frame, and the device.
//
// A frame delivers the answers that have come, changes the scene if that was asked for, runs actions and timers in the
// order they were started, and commits what was stored. A node that is removed lives until the frame ends, so a
// callback may remove its own node, or its parent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Device.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Node;

class Stage : public Singleton<Stage> {
public:
    static constexpr float kFrameTime = 1.F / 60;

    Stage();
    ~Stage();

    /// The device must outlive the stage.
    void attach(Device& device) { device_ = &device; }
    Device* device() const { return device_; }

    /// The design area is scaled to fill the screen, and cut evenly on the sides that do not fit.
    void setDesignSize(Size size) { designSize_ = size; }
    Size designSize() const { return designSize_; }
    Rect visibleRect() const;

    /// A replaced scene stays the running one until the next frame; with a fade, until the screen has gone dark.
    Node* runningScene() const { return scene_.get(); }
    /// Any node can be a scene. `fadeSeconds` covers fading out and in.
    void replaceScene(RefPtr<Node> scene, float fadeSeconds = 0);
    bool isChangingScene() const { return nextScene_ || fade_; }

    /// While the animation is stopped, step() does nothing.
    void stopAnimation();
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void step(float seconds = kFrameTime);
    /// The picture of this moment. It is good until the next call.
    const DrawList& drawList();

    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }

    /// Calls back after so many seconds of frames, whatever the scene; with 0, in the next frame.
    void after(float seconds, std::function<void()> callback);
    void keepUntilFrameEnds(RefPtr<Ref> object);

    /// Draws the part of a node's parent space from (0, 0) to `size`, one pixel a point, on a transparent ground.
    std::optional<Image> renderToImage(Node& node, Size size);
    std::optional<Image> renderScreen();
    /// In the next frame, saves the screen as a PNG of that name in the writable folder.
    void captureScreen(const std::string& fileName, std::function<void(bool saved, const std::string& path)> done);

    /// Opens an http, https or market address; anything else is refused.
    bool openUrl(const std::string& url);

private:
    struct Fade {
        float seconds;
        float elapsed = 0;
    };

    void advanceSceneChange(float seconds);
    void enterNextScene();
    float darkness() const;
    std::optional<Image> render(const DrawList& list, Size pixels);

    Device* device_ = nullptr;
    Size designSize_{720, 1280};
    bool animating_ = true;
    Input input_;
    Scheduler scheduler_;
    RefPtr<Node> timers_;
    RefPtr<Node> scene_;
    RefPtr<Node> nextScene_;
    std::optional<Fade> fade_;
    std::vector<RefPtr<Ref>> kept_;
    DrawList drawList_;
};

}  // namespace engine
