#include "core/data/sources/remote/mock/images/mock_image_loader.h"

#include "core/data/sources/remote/mock/images/mock_pictures.h"
#include "core/data/sources/remote/mock/mock_origin.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "core/utils/async/in_pool.h"

#include <functional>

namespace qb {

namespace {

// The file name of `path` under `folder` without its extension ("/logos/spotify.png" → "spotify").
std::optional<QString> stemUnder(const QString& path, QStringView folder)
{
    if (!path.startsWith(folder))
        return std::nullopt;
    const QString name = path.mid(folder.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || dot <= 0)
        return std::nullopt;
    return name.left(dot);
}

bool onMockOrigin(const QUrl& url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() == mockOrigin();
}

using Drawing = std::function<std::optional<QByteArray>()>;

// What draws the picture the mock origin has at `path`, if any. It needs nothing of the world, so any
// thread may run it.
Drawing pictureAt(const QString& path)
{
    if (const auto name = stemUnder(path, u"/logos/"))
        return [name = *name] { return MockPictures::logo(name); };
    if (const auto slug = stemUnder(path, u"/images/artwork/"))
        return [slug = *slug]() -> std::optional<QByteArray> { return MockPictures::artwork(slug); };
    if (const auto number = stemUnder(path, u"/images/avatars/"))
        return [number = *number]() -> std::optional<QByteArray> { return MockPictures::avatar(number); };
    if (stemUnder(path, u"/files/users/defaults/avatars/"))
        return []() -> std::optional<QByteArray> { return MockPictures::defaultAvatar(); };
    return {};
}

} // namespace

MockImageLoader::MockImageLoader(LiveWorld liveWorld) : _liveWorld(std::move(liveWorld))
{
}

void MockImageLoader::installFor(std::shared_ptr<MockScenarioController> scenario)
{
    static std::unique_ptr<MockImageLoader> installed;
    auto loader = std::make_unique<MockImageLoader>([scenario]() -> const MockWorld& { return scenario->world(); });
    ImageLoader::install(loader.get());
    installed = std::move(loader);
}

std::optional<QByteArray> MockImageLoader::bytesAt(const QUrl& url) const
{
    if (!onMockOrigin(url))
        return std::nullopt;
    if (const Drawing draw = pictureAt(url.path()))
        return draw();
    if (url.path().startsWith(u"/files/"))
        return _liveWorld().uploadedObject(url.toString());
    return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> MockImageLoader::fetch(QUrl url, std::stop_token)
{
    // Drawing and encoding a picture takes milliseconds: off the UI thread, where a transfer would be.
    // What the world holds stays on the UI thread, which owns the world.
    if (Drawing draw = onMockOrigin(url) ? pictureAt(url.path()) : Drawing{})
        co_return co_await inPool(std::move(draw));
    co_return bytesAt(url);
}

} // namespace qb
