#include "platform/keychain_secure_store.h"

#include "core/utils/async/shared_result.h"
#include "platform/secure_store_error.h"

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
    const auto job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(value);
    co_await finish(job.get());
    if (job->error() != QKeychain::NoError)
        fail(*job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(key);
    co_await finish(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail(*job);
}

SecureStore& SecureStore::fallback()
{
    static KeychainSecureStore store;
    return store;
}

} // namespace qb
