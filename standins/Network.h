// What lies between the game's HTTP client and the servers. It answers for the social network's addresses, leads
// kUploadsUrl to the embedded server, with the run's key, and gives every answer the manner that has been set for its
// service.
#pragma once

#include "engine/io/Http.h"
#include "standins/Answers.h"
#include "standins/Journal.h"

namespace standins {

class Network {
public:
    explicit Network(const Answers& answers) : answers_(answers) {}

    /// Where kUploadsUrl leads in this run, and the pair that shows the server a request there to be the game's own.
    void setUploadFolder(std::string url, std::string keyPair) {
        uploadFolderUrl_ = std::move(url);
        keyPair_ = std::move(keyPair);
    }

    /// The client's filter.
    void route(engine::HttpRequest& request, engine::Http::Callback& callback);

    std::vector<engine::HttpRequest> takeRequests() { return requests_.take(); }

private:
    const Answers& answers_;
    std::string uploadFolderUrl_;
    std::string keyPair_;
    Journal<engine::HttpRequest> requests_;
};

}  // namespace standins
