#include "core/utils/soft_assert.h"
#include "platform/image_loader.h"
#include "support/leak_suppressions.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The image loader of a test that installs none. The system's loader would reach the real network for
// the mock's addresses: a name lookup still waiting on a slow name server when the process ends fails
// its leak check, and no test may depend on the network anyway.
class NoNetworkImages final : public qb::ImageLoader {
protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl, std::stop_token) override { co_return std::nullopt; }
};

// Qt's warning when a network reply is given a second error: our code ends a reply once (HeldReply), so
// any test that makes Qt print it fails.
QtMessageHandler passOn = nullptr;

void failOnSecondReplyError(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QNetworkReplyImplPrivate::error: Internal problem")))
        ADD_FAILURE() << message.toStdString();
    passOn(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("QuillbayTests"));
    // A fault fails the test that makes it, in an optimised build too.
    qb::setSoftAssertsThrow(true);
    passOn = qInstallMessageHandler(failOnSecondReplyError);
    NoNetworkImages images;
    qb::ImageLoader::install(&images);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    qb::ImageLoader::install(nullptr);
    return result;
}
