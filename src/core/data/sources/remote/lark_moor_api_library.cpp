// The received library and the letters: updates, reactions and sending.
#include "core/data/models/reaction.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "features/composer/models/composer_submission.h"
#include "features/composer/models/send_result.h"
#include "features/library/models/library_share.h"

#include "core/data/sources/remote/rest_core.h"

namespace qb {

namespace {

const QString shares = QStringLiteral("/shares/v2");

// Shared by the PUT that sets a reaction and the DELETE that resets it, so both address the same
// resource.
QString reactionPath(const QString& shareId)
{
    return shares + idSegment(shareId) + QStringLiteral("/reaction");
}

} // namespace

QCoro::AsyncGenerator<QList<LibraryShare>> LarkMoorAPI::watchLibrary(bool archived, bool fresh) const
{
    // The flag is written out for false as well, so the two lists have distinct paths, ending in
    // "archived=true" and "archived=false".
    const QString path =
        QStringLiteral("/library/v2/shares?archived=") + (archived ? QStringLiteral("true") : QStringLiteral("false"));
    return _core->watchItems<LibraryShare>(path, LibraryShare::fromJson, fresh);
}

QCoro::Task<LibraryShare> LarkMoorAPI::updateShare(QString shareId, std::optional<bool> archived,
                                                   std::optional<bool> listened) const
{
    const QString path = shares + idSegment(shareId);
    // Fields not given are left out rather than sent as null: archived alone gives
    // {"archived":true}, and with neither given the body is {}.
    JsonValue body = JsonValue::object();
    // Tests whether a value was given, not the value itself, so an explicit false is sent and can
    // take a share out of the archive.
    if (archived)
        body["archived"] = *archived;
    if (listened)
        body["listened"] = *listened;
    co_return co_await _core->fetch<LibraryShare>(QStringLiteral("PATCH"), path, LibraryShare::fromJson, body);
}

QCoro::Task<LibraryShare> LarkMoorAPI::reactToShare(QString shareId, Reaction reaction,
                                                    std::optional<QString> message) const
{
    const QString path = reactionPath(shareId);
    JsonValue body = jsonMember("reaction", toName(reaction).toStdString());
    // An empty message is still a given one and is sent as ""; only nullopt leaves the member out.
    if (message)
        body["message"] = message->toStdString();
    co_return co_await _core->fetch<LibraryShare>(QStringLiteral("PUT"), path, LibraryShare::fromJson, body);
}

QCoro::Task<LibraryShare> LarkMoorAPI::resetShareReaction(QString shareId) const
{
    const QString path = reactionPath(shareId);
    co_return co_await _core->fetch<LibraryShare>(QStringLiteral("DELETE"), path, LibraryShare::fromJson);
}

QCoro::Task<SendResult> LarkMoorAPI::sendShares(ComposerSubmission submission) const
{
    // Held in a local because the count of share ids is logged before the result is returned.
    const SendResult result =
        co_await _core->fetch<SendResult>(QStringLiteral("POST"), shares, SendResult::fromJson, submission.toJson());
    Log::info(QStringLiteral("[LarkMoorAPI] Sent %1 shares").arg(result.shareIds.size()));
    co_return result;
}

} // namespace qb
