#pragma once

#include "core/utils/async/worker_pool.h"
#include "core/utils/process_service.h"
#include "platform/image_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroTimer>
#include <QHash>
#include <QThreadPool>

namespace qb {

// The image loader of these tests, installed for the fixture's life: solid-colour PNGs served under
// "https://images.test", nothing else. Decoding still runs on the pool, so a test waits for its image.
class TestImages final : public ImageLoader {
public:
    explicit TestImages(Limits limits = {}) : ImageLoader(limits) {}

    static QImage solid(QSize size, QColor color)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        return image;
    }

    void serve(const QString& path, QColor color)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        solid(QSize(64, 64), color).save(&buffer, "PNG");
        _served.insert(path, bytes);
    }
    // Answers still due go out, and decodes still on the pool finish and hand over, before the loader goes,
    // so no load is left waiting.
    ~TestImages() override
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            workerPool().waitForDone();
        }
        QCoreApplication::processEvents();
    }

    static QUrl url(const QString& path) { return QUrl(QStringLiteral("https://images.test") + path); }

    static void settle() { QCoreApplication::processEvents(); }

protected:
    // Answers on a later pass of the event loop, as the network does: were it at once, a decode that
    // finished before the loader awaited it would show the image before the test looked.
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const auto found = _served.constFind(url.path());
        if (found == _served.constEnd())
            co_return std::nullopt;
        co_return *found;
    }

private:
    QHash<QString, QByteArray> _served;
    ServiceOverride<ImageLoader> _override{*this};
};

} // namespace qb
