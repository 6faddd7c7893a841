#pragma once

#include "platform/image_loader.h"

#include <functional>
#include <memory>

namespace qb {

class MockScenarioController;
class MockWorld;

// The image loader of the mock environment: every address on the mock origin is answered inside the
// process (bundled logos, generated artwork and avatars, the default avatar, the avatar bytes uploaded
// to the current world); any other address gives no image. Nothing leaves the process.
class MockImageLoader final : public ImageLoader {
public:
    using LiveWorld = std::function<const MockWorld&()>;

    explicit MockImageLoader(LiveWorld liveWorld);

    // Makes a loader over the controller's current world the process's image loader.
    static void installFor(std::shared_ptr<MockScenarioController> scenario);

    // The bytes the mock origin holds at `url`, or none.
    std::optional<QByteArray> bytesAt(const QUrl& url) const;

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token stop) override;

private:
    LiveWorld _liveWorld;
};

} // namespace qb
