#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

void LoadingBar::setPercent(float percent) {
    percent_ = percent > 0 ? std::min(percent, 100.F) : 0;
}

void LoadingBar::draw(DrawList& list, const Transform& toView, Color color) {
    if (!frame()) return;
    // The bar keeps both its ends, and is cut off only while it is shorter than they are.
    const Size filled{size().width * percent_ / 100, size().height};
    const float ends = frame()->slices.left + frame()->slices.right;
    list.pushClip(toView.bounds({{}, filled}));
    frame()->drawSliced(list, {{}, {ends > 0 ? std::max(filled.width, ends) : size().width, filled.height}}, toView,
                        color);
    list.popClip();
}

}  // namespace engine
