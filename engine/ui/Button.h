// The widgets that are pressed: a button, which sinks under the finger and greys when disabled, and a check box.
#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

class Button : public ImageView {
public:
    Button();

    void setDisabledPicture(std::string_view picture);

protected:
    RefPtr<Node> copy() const override { return make<Button>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;
    void drawTree(DrawList& list, const Transform& toView, Color color) override;
    void pressChanged() override;

private:
    RefPtr<SpriteFrame> disabledFrame_;
    float sink_ = 0;  // 1 when all the way down.
};

class CheckBox : public Button {
public:
    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }
    void setTickPicture(std::string_view picture);

protected:
    RefPtr<Node> copy() const override { return make<CheckBox>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;
    void tapped() override { checked_ = !checked_; }

private:
    RefPtr<SpriteFrame> tick_;
    bool checked_ = false;
};

}  // namespace engine
