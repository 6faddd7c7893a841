#include "platform/keychain_secure_store.h"

#include "core/utils/async/shared_result.h"
#include "platform/secure_store_error.h"

#include <QCoreApplication>
#include <memory>
#include <qt6keychain/keychain.h>

namespace qb {

namespace {

const QString service = QStringLiteral("Quillbay");

// A job may finish inside start() or later; it is deleted only after its finished signal has returned.
struct DeleteLater {
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};
template <class J> using JobPtr = std::unique_ptr<J, DeleteLater>;

template <class J> JobPtr<J> makeJob(const QString& key)
{
    JobPtr<J> job(new J(service));
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Runs the job to its end; its outcome stays on the job.
QCoro::Task<> finish(QKeychain::Job* job)
{
    const auto finished = SharedResult<void>::create();
    QObject::connect(job, &QKeychain::Job::finished, job, [finished] { finished->resolve(); });
    job->start();
    co_await finished->wait();
}

// The writes and removals under way, and what waits for them to end.
int changing = 0;
std::shared_ptr<SharedResult<void>> allSettled;

// Counts one write or removal while it lives. The waiters resume from the event loop, not from inside
// the ending operation.
struct Changing {
    Changing() { ++changing; }
    ~Changing()
    {
        if (--changing > 0 || !allSettled)
            return;
        QMetaObject::invokeMethod(
            qApp, [settled = std::exchange(allSettled, {})] { settled->resolve(); }, Qt::QueuedConnection);
    }
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;
};

[[noreturn]] void fail(const QKeychain::Job& job)
{
    throw SecureStoreError(job.errorString());
}

} // namespace

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(key);
    co_await finish(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail(*job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    const Changing counted;
    // A read takes any item with the key's attributes, whoever stored it, while the keyring replaces only
    // an item of the schema being written: every such item goes first, so the new one is all a read finds.
    auto clearing = remove(key);
    co_await std::move(clearing);
    const auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await finish(job.get());
    if (job->error() != QKeychain::NoError)
        fail(*job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    const Changing counted;
    const auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await finish(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job);
}

QCoro::Task<> KeychainSecureStore::settled()
{
    if (changing == 0)
        co_return;
    if (!allSettled)
        allSettled = SharedResult<void>::create();
    const auto waiting = allSettled;
    co_await *waiting;
}

SecureStore& SecureStore::fallback()
{
    static KeychainSecureStore store;
    return store;
}

} // namespace qb
