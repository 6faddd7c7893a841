/*
 * Builds the error bodies and list pages that the route handlers share. The specific error helpers
 * go through one function that puts the same status in the reply and in its body. Both page
 * builders take their bounds from PageWindow, so a list built as JSON values and one written
 * straight as text are cut at the same place. The cursor is simply the decimal index of the next
 * item.
 */
#include "core/data/sources/remote/mock/mock_replies.h"

#include "core/data/models/json_fields.h"
#include "core/data/sources/remote/mock/mock_lived_seeds.h"
#include "json/json_writer.h"

namespace qb {

namespace {

JsonValue arrayOf(const QList<JsonValue>& items)
{
    JsonValue array = JsonValue::array();
    for (const JsonValue& item : items)
        array.push_back(item);
    return array;
}

// A missing parameter and one that is not a number look the same to the caller, so "limit=abc"
// acts as no limit instead of causing an error.
std::optional<qint64> decimal(const MockRouteRequest& request, const QString& key)
{
    const auto text = request.query.constFind(key);
    if (text == request.query.cend())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The slice of `count` items that a page shows, and the cursor of the next page when a limit cut it short.
struct PageWindow {
    // Must stay declared before the size, which is computed from it during initialization.
    qint64 start = 0;
    qint64 size = 0;
    std::optional<std::string> nextCursor;

    // With 10 items, cursor 4 and limit 3, the start is 4, the size drops from 6 to 3 and the next
    // cursor is "7". A cursor of 12 is clamped to 10 and gives an empty page, and a negative one
    // starts at 0.
    PageWindow(qint64 count, const MockRouteRequest& request)
        : start(std::clamp<qint64>(decimal(request, QStringLiteral("cursor")).value_or(0), 0, count)),
          size(count - start)
    {
        const std::optional<qint64> limit = decimal(request, QStringLiteral("limit"));
        // The comparison is strict so that a limit equal to what remains gives no cursor to an
        // empty page. A limit of zero or less is ignored.
        if (limit && *limit > 0 && *limit < size) {
            size = *limit;
            nextCursor = QString::number(start + *limit).toStdString();
        }
    }
};

} // namespace

JsonValue MockReplies::problem(int status, const QString& code, const QString& detail)
{
    JsonValue body = JsonValue::object();
    body["type"] = "about:blank";
    body["status"] = status;
    body["code"] = toJsonText(code);
    body["detail"] = toJsonText(detail);
    return body;
}

MockRouteResponse MockReplies::error(int status, const QString& code, const QString& detail)
{
    return {.status = status, .body = problem(status, code, detail)};
}

MockRouteResponse MockReplies::notFound(const QString& detail)
{
    return error(404, QStringLiteral("NOT_FOUND"), detail);
}

MockRouteResponse MockReplies::invalid(const QString& detail)
{
    return error(422, QStringLiteral("VALIDATION_ERROR"), detail);
}

std::optional<MockRouteResponse> MockReplies::rejectedText(const QList<std::optional<QString>>& texts)
{
    // Absent texts are skipped, so callers can pass optional fields as they are.
    for (const std::optional<QString>& text : texts) {
        if (text && text->toLower().contains(u"nsfw"))
            return error(422, QStringLiteral("CONTENT_REJECTED"), QStringLiteral("Text did not pass moderation"));
    }
    return std::nullopt;
}

JsonValue MockReplies::pageEnvelope(const QList<JsonValue>& items, const MockRouteRequest& request)
{
    const PageWindow page(items.size(), request);
    JsonValue body = JsonValue::object();
    body["items"] = arrayOf(items.mid(page.start, page.size));
    if (page.nextCursor)
        body["nextCursor"] = *page.nextCursor;
    return body;
}

QByteArray MockReplies::writtenPage(qsizetype count, const MockRouteRequest& request,
                                    const std::function<void(JsonWriter&, qsizetype)>& writeItem)
{
    const PageWindow page(count, request);
    QByteArray text;
    JsonWriter w(text);
    w.beginObject();
    w.key("items");
    w.beginArray();
    // The callback gets the index in the whole list, not in the page: with cursor 4 its first call
    // receives 4.
    for (qint64 i = page.start; i < page.start + page.size; ++i)
        writeItem(w, i);
    w.endArray();
    // The cursor follows the items here as in pageEnvelope; another order would change the bytes.
    if (page.nextCursor)
        w.field("nextCursor", std::string_view(*page.nextCursor));
    w.endObject();
    return text;
}

QString MockReplies::exampleFriendId()
{
    // Index 1 is the second friend, so the seeds must hold at least two.
    return MockLivedSeeds::friends({}).at(1).id;
}

} // namespace qb
