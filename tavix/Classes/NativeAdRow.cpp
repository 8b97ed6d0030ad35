#include "tavix/Classes/NativeAdRow.h"

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/TxAdsManager.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr char kAdName[] = "default";
constexpr float kShowDelay = 0.3F;

void layAdOver(Node* row) {
    TxAdsManager::getInstance().setNativeAdPositionWithNode(row, kAdName, 1);
}

}  // namespace

Node* insertNativeAdRow(ListView& list, const std::string& layoutPath) {
    if (!TxAdsManager::getInstance().isNativeAdAvailable(kAdName)) return nullptr;
    const RefPtr<Layout> layout = Layout::load(layoutPath);
    Node* row = part<Panel>(layout.get(), "item");
    if (!row) return nullptr;
    list.insertItem(row->detach(), 0);
    layAdOver(row);
    return row;
}

void followNativeAdRow(ListView& list, float hiddenBeyond) {
    const auto follow = [&list, hiddenBeyond] {
        if (!list.isShown()) return;
        const bool inSight = list.offset() <= hiddenBeyond;
        TxAdsManager::getInstance().setNativeAdVisible(inSight);
        if (inSight) layAdOver(list.item(0));
    };
    list.after(kShowDelay, follow);
    list.onScroll(follow);
}

}  // namespace quorvel
