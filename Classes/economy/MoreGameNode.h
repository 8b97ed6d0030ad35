// The popup that pays coins for installing our other apps: once for each app, however many popups are open.
#pragma once

#include "Classes/services/Dialog.h"

namespace engine {
class ListView;
}

namespace quorvel {

struct TxAppData;

class MoreGameNode : public Dialog {
public:
    static engine::RefPtr<MoreGameNode> create();
    bool init();

    /// There is no promoted app left to install.
    static bool isOutOfGame();
    /// Whether this popup has paid for the app. The reward views of TxAppsLinked keep their own record.
    static bool isAppInstalled(const std::string& package);
    static void setAppInstalled(const std::string& package);

private:
    /// False when the layout has no pattern of a row.
    bool createMoreGameList();
    void fillRow(engine::Node& row, const TxAppData& app);
    void updateBtn();

    void btnInstallCallback(engine::Node& row);
    void btnCloseCallBack();

    engine::ListView* list_ = nullptr;
};

}  // namespace quorvel
