// The packing of stored values, and the odd requests to the host: the device, the wipe, rating and sharing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "platform/MessageBridge.h"

namespace quorvel {

class TxUtils : public engine::Singleton<TxUtils> {
public:
    /// Anything that unpacks to more is taken as damaged.
    static constexpr std::size_t kMaxUnpackedSize = std::size_t{16} << 20;

    /// A zlib stream of the best compression, in base64. Throws std::runtime_error when zlib fails.
    static std::string compress(std::string_view text);
    /// The empty text for whatever is not a whole packed text.
    static std::string deCompress(std::string_view packed);
    static std::string zLib_compress_string(std::string_view text, int level);
    static std::string zLib_decompress_string(std::string_view stream);
    static std::string base64_compress_string(std::string_view bytes);
    static std::string base64_decompress_string(std::string_view text);

    std::string getDeviceId() const;
    void setMyDeviceId(const std::string& /*id*/) {}
    bool isNetworkAvailable() const;
    /// The store is empty when this returns.
    void deleteAllLocalData();

    void rateGame();
    void rateAlert(const std::string& title, const std::string& message);
    void exitAlert() {}

    void shareThisScreen(const std::string& text, const std::string& fileName);
    void shareThisScreenFinished(bool succeeded, const std::string& path);
    void shareImage(const std::string& text, const std::string& imageName);
    void shareFacebook();
    void shareTwitter(const std::string& text, const std::string& imageName, const std::string& link);
    void inviteFacebook(platform::MessageBridge::Handler callback);

private:
    std::string shareText_;
};

}  // namespace quorvel
