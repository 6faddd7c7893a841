/*
 * Defines the four media routes: catalog search, resolving a link, reading an item and listing its
 * sends. Each table entry ties a contract description and example to the handler that answers the
 * request. A handler reads its input from the parsed request, asks the world or the catalog, and
 * turns the result into a 200 body or a shared error reply. The envelope helpers serve both
 * handlers and examples, so a documented list has the same shape as a live one.
 */
#include "core/data/sources/remote/mock/mock_media_routes.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

// A track no fresh world holds, so its resolution shows the pending answer.
QString exampleLink()
{
    // The list must not be empty when first() is called, so this catalog track has to keep at
    // least one link.
    return MockCatalog::trackAt(24).links.first().url;
}

// Returns a reference, so the catalog entry must outlive its use. The search example dereferences
// both the artist name and the title, so a track chosen here needs both.
const Track& exampleSearchTrack()
{
    return MockCatalog::trackAt(1);
}

// The key has to equal the name between the braces in the route's template, because the match
// stores the segment under it. With another name there, value() would quietly give an empty id.
QString mediaId(const MockRouteRequest& request)
{
    return request.pathParams.value(QStringLiteral("id"));
}

// The query comes separately so that the example can search without building a request. The
// request itself is read only for its paging parameters.
JsonValue searchEnvelope(QStringView query, const MockRouteRequest& request)
{
    return MockReplies::pageEnvelope(MockReplies::jsonItems(MockCatalog::searchTracks(query)), request);
}

// An empty request, as the example passes, has neither cursor nor limit and therefore yields the
// whole history on one page.
JsonValue sendsEnvelope(const MockWorld& world, const QString& id, const MockRouteRequest& request)
{
    return MockReplies::pageEnvelope(MockReplies::jsonItems(world.sendHistory(id)), request);
}

// The world stays unnamed because the search runs on the static catalog; the parameter is there to
// fit the Handler signature.
MockRouteResponse searchTracks(MockWorld&, const MockRouteRequest& request)
{
    // Trimming comes before the length check, so " a " counts as one character and is refused. An
    // absent q becomes an empty string and meets the same 422.
    const QString query = request.query.value(QStringLiteral("q")).trimmed();
    // The size is in UTF-16 code units, so a single character outside the basic plane, such as an
    // emoji, already counts as two.
    if (query.size() < 2)
        return MockReplies::invalid(QStringLiteral("q must be at least 2 characters"));
    return {.status = 200, .body = searchEnvelope(query, request)};
}

MockRouteResponse resolve(MockWorld& world, const MockRouteRequest& request)
{
    // No body, no "url" key and a null url all become an empty string, which leaves one failure
    // check below for these and for links the world does not accept.
    const QString url = request.field<QString>("url").value_or(QString());
    const std::optional<Media> media = world.resolveMediaUrl(url);
    if (!media)
        return MockReplies::invalid(QStringLiteral("Invalid streaming URL"));
    return {.status = 200, .body = media->toJson()};
}

// An id the world does not hold is an error here, whereas the list of sends answers 200 without
// checking that the item exists.
MockRouteResponse readMedia(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<Media> media = world.mediaById(mediaId(request));
    if (!media)
        return MockReplies::notFound(QStringLiteral("Media not found"));
    return {.status = 200, .body = media->toJson()};
}

// The history is wrapped as the world gives it, so an empty one becomes a page with an empty
// "items" array.
MockRouteResponse readSends(MockWorld& world, const MockRouteRequest& request)
{
    return {.status = 200, .body = sendsEnvelope(world, mediaId(request), request)};
}

} // namespace

// The request example is computed while the list is being built, but the response examples are
// callables that run later against the world passed to them. The designated initializers must keep
// the member order of MockRoute, and a field left out keeps its default, as "errors" does for the
// sends route.
QList<MockRoute> MockMediaRoutes::build()
{
    // The path "/media/v1/resolve" also fits the template "/media/v1/{id}", since both have three
    // segments. Only the method separates the two: a GET on that path reads an item whose id is
    // "resolve". A new GET route with a fixed third segment under /media/v1 would therefore
    // compete with the reading route.
    return {
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/tracks/v1/search"),
            .summary = QStringLiteral(
                "Поиск по свободному тексту из исполнителя и названия (параметр q, от 2 до 200 символов), когда "
                "ссылки под рукой нет. Ответ — не медиа: у карточки нет ни id, ни status, трека ещё не существует, "
                "и ничего не сохраняется. Карточки нужны для выбора: клиент берёт любую links[].url выбранной "
                "карточки и вызывает POST /media/v1/resolve, который дополнит остальные платформы. Сервис ищет в "
                "Deezer и Яндекс Музыке и отвечает лучшим совпадением каждой платформы, а не списком кандидатов, "
                "поэтому limit нет: от 0 до 2 карточек на ответ. Совпавшие находки сливаются в одну карточку с двумя "
                "ссылками; разошедшиеся приходят двумя карточками, и клиент показывает обе. У каждой строки links "
                "свои метаданные (обложка, длительность, написание имён), а верхние поля карточки взяты из "
                "links[0]. Ничего не найдено — пустой список, не ошибка. В моке ищется каталог мира, и для одного "
                "из его названий платформы расходятся, что показывает ответ с двумя карточками."),
            .latency = 700ms,
            .status = 200,
            .responseExample =
                [](MockWorld&) {
                    // Artist and title joined by a blank imitate what a person would type, and
                    // taking them from a catalog track keeps the example in step with the catalog.
                    const Track& track = exampleSearchTrack();
                    return searchEnvelope(*track.artistName + QLatin1Char(' ') + *track.name, {});
                },
            .errors = QStringLiteral("422 VALIDATION_ERROR — q пуст или короче двух символов."),
            .handler = searchTracks,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/media/v1/resolve"),
            .summary = QStringLiteral(
                "Превращает ссылку стримингового сервиса в каноническое медиа — трек или альбом. Вид следует из "
                "самой ссылки и объявлен конвертом. У трека есть durationSeconds, у альбома вместо него trackCount и "
                "releaseDate (дата без времени; её нет, когда платформа не даёт её с точностью до дня). Ссылка "
                "разбирается сразу (неверная сразу даёт 422), а метаданные приходят от интерфейсов платформ в фоне: "
                "ответ приходит со status pending и без name, artistName, artworkUrl и ключей своего вида; id, "
                "sourcePlatformId и ссылка исходной платформы есть с первого ответа, так что медиа можно открыть "
                "сразу, а готовность читается через GET /media/v1/{id}. Ссылка — ключ дедупликации: повторный "
                "resolve той же ссылки отвечает тем же медиа, а для медиа в failed начинает новую попытку (кнопка "
                "повтора в клиенте). Дальше клиент пользуется только id, общим для треков и альбомов. У альбома нет "
                "ссылки YouTube: интерфейс данных YouTube не знает альбомов."),
            .latency = 600ms,
            .status = 200,
            .requestExample = JsonValue{{"url", exampleLink().toStdString()}},
            .responseExample = [](MockWorld& world) { return world.resolveMediaUrl(exampleLink())->toJson(); },
            .errors = QStringLiteral(
                "422 VALIDATION_ERROR — ссылка не похожа на ссылку стримингового сервиса или ведёт на альбом в "
                "YouTube."),
            .handler = resolve,
        },
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/media/v1/{id}"),
            .summary = QStringLiteral(
                "Читает каноническое медиа, чтобы довести resolve до готовности. Клиент опрашивает, пока status "
                "(внутри track или album, не на конверте) не станет ready; обычно это секунды, а при попадании в кеш "
                "резолвера медиа готово уже в ответе resolve. ready показывает обычную карточку, pending — скелет, "
                "failed — карточку ошибки, чья кнопка повтора снова резолвит ту же ссылку."),
            .latency = 150ms,
            .status = 200,
            .responseExample = [](MockWorld& world) { return world.mediaById(MockCatalog::albumAt(1).id)->toJson(); },
            .errors = QStringLiteral("404 NOT_FOUND — такого медиа нет."),
            .handler = readMedia,
        },
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/media/v1/{id}/sends"),
            .summary = QStringLiteral(
                "Отправки этого медиа пользователем: кому оно уже уходило и когда (последняя отправка каждому "
                "получателю). Питает тихое предупреждение композера о повторе и никогда не мешает отправить снова. "
                "Неизвестный id даёт пустой список, не ошибку. В ответе нет ни трека, ни альбома, так что его форма "
                "одна для обоих видов."),
            .latency = 200ms,
            .status = 200,
            .responseExample = [](MockWorld& world) { return sendsEnvelope(world, MockCatalog::trackAt(1).id, {}); },
            .handler = readSends,
        },
    };
}

} // namespace qb
