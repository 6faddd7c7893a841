#include "features/auth/data/secure_session_store.h"

#include "core/utils/logging/log.h"
#include "platform/secure_store_error.h"
#include "json/argument_error.h"
#include "json/format_error.h"
#include "json/json_decode.h"

namespace qb {

namespace {

const QString entryKey = QStringLiteral("auth.session");

// The parser's message without the text it last read, which may be part of the refresh token.
QString parseErrorText(const FormatError& error)
{
    const QString& text = error.message();
    const qsizetype lastRead = text.indexOf(QLatin1String("; last read:"));
    return lastRead < 0 ? text : text.left(lastRead);
}

} // namespace

SecureSessionStore::SecureSessionStore(SecureStore& store) : _store(store)
{
}

QCoro::Task<std::optional<DesktopSession>> SecureSessionStore::read()
{
    std::optional<QString> text;
    try {
        std::optional<QString> stored = co_await _store.read(entryKey);
        text = std::move(stored);
    } catch (const SecureStoreError& error) {
        Log::warning(QStringLiteral("[SecureSessionStore] Secure storage unavailable, no session restored: ") +
                     error.message());
        co_return std::nullopt;
    }
    if (!text || text->isEmpty())
        co_return std::nullopt;

    QString problem;
    try {
        co_return DesktopSession::fromJson(Json::decode(text->toStdString()));
    } catch (const FormatError& error) {
        problem = parseErrorText(error);
    } catch (const ArgumentError& error) {
        problem = error.message();
    }
    Log::warning(QStringLiteral("[SecureSessionStore] Stored session is unreadable, dropping it: ") + problem);
    co_await clear();
    co_return std::nullopt;
}

QCoro::Task<> SecureSessionStore::write(DesktopSession session)
{
    const QString text = QString::fromStdString(session.toJson().dump());
    try {
        co_await _store.write(entryKey, text);
    } catch (const SecureStoreError& error) {
        Log::warning(QStringLiteral(
                         "[SecureSessionStore] Secure storage unavailable, the session will not survive a restart: ") +
                     error.message());
    }
}

QCoro::Task<> SecureSessionStore::clear()
{
    try {
        co_await _store.remove(entryKey);
    } catch (const SecureStoreError& error) {
        Log::warning(QStringLiteral("[SecureSessionStore] Secure storage unavailable while signing out: ") +
                     error.message());
    }
}

} // namespace qb
