/*
 * Answers the library listing of the mock backend. A request is first turned into a typed filter
 * or a fault text; a fault ends as an invalid reply, while a filter goes to the world, whose
 * matching letters are written out as a page. The contract example takes another path: it is
 * assembled from the given world and a second, moderated one. The route entry at the end binds the
 * handler and the example builder to the path.
 */
#include "core/data/sources/remote/mock/mock_library_routes.h"

#include "core/data/sources/remote/mock/library_share_writer.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"

#include <variant>

namespace qb {

namespace {

using namespace std::chrono_literals;

// The filter the query asks for, or the text of its first fault.
std::variant<LibraryQuery, QString> libraryQuery(const MockRouteRequest& request)
{
    // Read from queryAll rather than query, so that a repeated status is seen and refused instead
    // of being reduced to one value.
    const QStringList statuses = request.queryAll.value(QStringLiteral("status"));
    if (statuses.size() > 1)
        return QStringLiteral("status accepts a single value: notPlayed | noReaction | reacted");
    std::optional<LibraryStatusFilter> status;
    if (!statuses.isEmpty()) {
        status = fromName<LibraryStatusFilter>(statuses.first());
        if (!status)
            return QStringLiteral("Unknown status ") + statuses.first();
    }
    QList<Vibe> vibes;
    // The first unknown name ends the parse, so vibe=joy followed by an unknown token yields the
    // fault text and no partial filter. Repeated names are kept as they come.
    for (const QString& name : request.queryAll.value(QStringLiteral("vibe"))) {
        const std::optional<Vibe> vibe = fromName<Vibe>(name);
        if (!vibe)
            return QStringLiteral("Unknown vibe ") + name;
        vibes.append(*vibe);
    }
    const auto sort = request.query.constFind(QStringLiteral("sort"));
    // The comparison is exact, so "ASC" is a fault. An absent sort passes and is settled below.
    if (sort != request.query.cend() && *sort != u"asc" && *sort != u"desc")
        return QStringLiteral("sort accepts asc | desc");

    const auto q = request.query.constFind(QStringLiteral("q"));
    // Only the exact text "true" selects the archive; "1" or "True" reads as false without a
    // fault. A q that is present but empty stays distinct from an absent one. Since sort has been
    // checked, descending is false for "asc" alone and true for "desc" or no sort. The from and
    // artist values are passed on unchecked.
    return LibraryQuery{
        .archived = request.query.value(QStringLiteral("archived")) == u"true",
        .q = q != request.query.cend() ? std::optional(*q) : std::nullopt,
        .from = request.queryAll.value(QStringLiteral("from")),
        .artist = request.queryAll.value(QStringLiteral("artist")),
        .vibes = vibes,
        .status = status,
        .descending = sort == request.query.cend() || *sort != u"asc",
    };
}

MockRouteResponse readLibrary(MockWorld& world, const MockRouteRequest& request)
{
    const std::variant<LibraryQuery, QString> query = libraryQuery(request);
    if (const QString* fault = std::get_if<QString>(&query))
        return MockReplies::invalid(*fault);
    const QList<LibraryShare> letters = world.library(std::get<LibraryQuery>(query));
    // Holds letters by reference, so it may run only while this function's list is alive.
    const auto writeLetter = [&letters](JsonWriter& w, qsizetype i) { writeLibraryShare(w, letters.at(i)); };
    return {.status = 200, .written = MockReplies::writtenPage(letters.size(), request, writeLetter)};
}

// Two ordinary letters, then one from a deleted account and one whose note moderation removed, so that
// the example shows both marks.
JsonValue libraryExample(MockWorld& world)
{
    const QList<LibraryShare> live = world.library();
    // first(2) requires at least two letters in the world's library; a scenario with fewer would
    // break the example.
    QList<LibraryShare> letters = live.first(2);
    const auto gone =
        std::find_if(live.cbegin(), live.cend(), [](const LibraryShare& share) { return share.from.deleted; });
    if (gone != live.cend())
        letters.append(*gone);
    // A second world, local to this call, supplies the removed note, so the caller's world keeps
    // its own scenario.
    MockWorld moderated(MockScenario::moderated);
    const QList<LibraryShare> moderatedLive = moderated.library();
    const auto removed = std::find_if(moderatedLive.cbegin(), moderatedLive.cend(),
                                      [](const LibraryShare& share) { return share.noteRemoved.has_value(); });
    // Without a match the mark is left out of the example; dereferencing the end iterator would be
    // undefined.
    if (removed != moderatedLive.cend())
        letters.append(*removed);
    // The empty request carries no limit or cursor for the envelope.
    return MockReplies::pageEnvelope(MockReplies::jsonItems(letters), {});
}

} // namespace

QList<MockRoute> MockLibraryRoutes::build()
{
    return {
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/library/v2/shares"),
            .summary = QStringLiteral(
                "Библиотека: полка новых писем (без реакции) и принятых. Строка живёт от прихода до архива; строки "
                "меняются через /shares/v2 (id общие). Письмо несёт конверт медиа на своём уровне. Фильтры, кроме "
                "limit и cursor: q (подстрока названия или исполнителя без учёта регистра), from (повторяемый, id "
                "отправителей, любой из них, принимает me), artist (повторяемый, точное совпадение, любой из них), "
                "vibe (повторяемый, токены имён, любой из них), status (один: notPlayed, noReaction или reacted; "
                "значения пересекаются, так что любое из нескольких вернуло бы почти всю ленту), archived (флаг, по "
                "умолчанию false: архив читается отдельно), sort (asc или desc по времени прихода, по умолчанию "
                "desc). Писем заблокированного человека нет ни в одной половине: они скрыты, а не удалены, и "
                "разблокировка возвращает их вместе с реакциями пользователя. Предпочитаемая платформа в ленту не "
                "входит; клиент берёт её из профиля (introspect). Текст, удалённый модерацией: note нет, а рядом "
                "стоит noteRemoved с правилом; так же reactionMessageRemoved; клиент ставит на место текста "
                "надгробие (автору — с правилом и тем, куда обжаловать, получателю — только факт). Заметку нельзя "
                "отредактировать, поэтому noteRemoved остаётся на письме навсегда."),
            .latency = 500ms,
            .status = 200,
            .responseExample = libraryExample,
            .errors = QStringLiteral(
                "422 VALIDATION_ERROR — несколько значений status или неизвестный токен status или sort."),
            .handler = readLibrary,
        },
    };
}

} // namespace qb
