/*
 * Opens a prompt's layout under its path as name, replays its opening, and greys the ask button
 * once its work is done.
 */
#include "Classes/screens/AskPopup.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kOpeningDelay = 0.2F;
constexpr float kCloseDelay = 0.2F;

}  // namespace

RefPtr<AskPopup> AskPopup::create(const std::string& path) {
    auto popup = make<AskPopup>();
    // A layout that fails to open gives null.
    return popup->openLayout(path, {.name = path, .closeDelay = kCloseDelay}) ? popup : nullptr;
}

void AskPopup::present() {
    reopenAfter(kOpeningDelay);
}

void AskPopup::showDone(std::string caption) {
    setText("mainNode/btnAsk/text_0", std::move(caption));
    if (auto* button = part<Widget>("mainNode/btnAsk")) button->setEnabled(false);
}

}  // namespace quorvel
