/*
 * Keeps one draft per key in the shared store, converting it to JSON on the way in and back on the
 * way out. Loading, saving and clearing all take their key from keyFor, so they meet in the same
 * slot for the same intent.
 */
#include "features/composer/data/composer_drafts.h"

#include "core/data/sources/local/draft_store.h"
#include "core/utils/logging/log.h"
#include "features/composer/models/composer_intent.h"
#include "json/format_error.h"

namespace qb {

namespace {

// Takes the store and the key by value: the coroutine's frame then owns both while it is
// suspended, whatever becomes of the caller's copies.
QCoro::Task<std::optional<ComposerDraft>> loadDraft(std::shared_ptr<DraftStore> store, QString key)
{
    const std::optional<JsonValue> payload = co_await store->load(key);
    if (!payload)
        co_return std::nullopt;
    // Carries the error text out of the handlers, because co_await is not allowed inside a catch
    // block and the slot is cleared with one.
    QString unreadable;
    try {
        co_return ComposerDraft::fromJson(*payload);
    } catch (const FormatError& error) {
        unreadable = error.toString();
    } catch (const ArgumentError& error) {
        unreadable = error.toString();
    }
    Log::warning(QStringLiteral("[ComposerDrafts] Dropped an unreadable draft: ") + unreadable);
    co_await store->clear(key);
    co_return std::nullopt;
}

} // namespace

ComposerDrafts::ComposerDrafts(std::shared_ptr<DraftStore> store) : _store(std::move(store))
{
}

QString ComposerDrafts::keyFor(const ComposerIntent& intent)
{
    // The order matters: a reply also sets recipientId, so sender u1 and letter s9 must give
    // composer:reply:s9 before composer:to:u1 is considered.
    if (intent.replyToShareId)
        return QStringLiteral("composer:reply:") + *intent.replyToShareId;
    if (intent.originShareId)
        return QStringLiteral("composer:forward:") + *intent.originShareId;
    if (intent.selfSelected)
        return QStringLiteral("composer:self");
    if (intent.recipientId)
        return QStringLiteral("composer:to:") + *intent.recipientId;
    return QStringLiteral("composer:blank");
}

QCoro::Task<std::optional<ComposerDraft>> ComposerDrafts::load(const ComposerIntent& intent) const
{
    return loadDraft(_store, keyFor(intent));
}

QCoro::Task<> ComposerDrafts::save(const ComposerIntent& intent, const ComposerDraft& draft) const
{
    return _store->save(keyFor(intent), draft.toJson());
}

QCoro::Task<> ComposerDrafts::clear(const ComposerIntent& intent) const
{
    return _store->clear(keyFor(intent));
}

} // namespace qb
