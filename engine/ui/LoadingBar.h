// A picture that fills its box from the left.
#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

class LoadingBar : public ImageView {
public:
    float percent() const { return percent_; }
    /// Held within 0 and 100.
    void setPercent(float percent);

protected:
    RefPtr<Node> copy() const override { return make<LoadingBar>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;

private:
    float percent_ = 100;
};

}  // namespace engine
