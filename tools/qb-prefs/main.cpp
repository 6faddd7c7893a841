// Reads or writes one preference of the application, in the store the application reads at start.
//   qb-prefs get <key>            prints the value; exits with 1 when it is not set
//   qb-prefs set <key> <value>    stores the value as text
//   qb-prefs remove <key>
// Set XDG_CONFIG_HOME (or HOME) to work on another user's store, as for an isolated run of the app.

#include "platform/ini_preferences.h"
#include "platform/preferences_error.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: qb-prefs get <key> | set <key> <value> | remove <key>\n";
    return 2;
}

QCoro::Task<int> run(QStringList arguments)
{
    qb::IniPreferences store;
    const QString command = arguments.value(1);
    const QString key = arguments.value(2);
    if (command == QLatin1String("get") && arguments.size() == 3) {
        const std::optional<QString> value = store.getString(key);
        if (!value)
            co_return 1;
        QTextStream(stdout) << *value << '\n';
        co_return 0;
    }
    if (command == QLatin1String("set") && arguments.size() == 4) {
        co_await store.setString(key, arguments.value(3));
        co_return 0;
    }
    if (command == QLatin1String("remove") && arguments.size() == 3) {
        co_await store.remove(key);
        co_return 0;
    }
    co_return usage();
}

QCoro::Task<int> guarded(QStringList arguments)
{
    try {
        co_return co_await run(std::move(arguments));
    } catch (const qb::PreferencesError& error) {
        QTextStream(stderr) << error.toString() << '\n';
    }
    co_return 1;
}

QCoro::Task<> runAndExit(QStringList arguments)
{
    const int code = co_await guarded(std::move(arguments));
    QCoreApplication::exit(code);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The application's names, so the same folders resolve.
    QCoreApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillbay"));
    QMetaObject::invokeMethod(
        &app, [] { [[maybe_unused]] auto running = runAndExit(QCoreApplication::arguments()); }, Qt::QueuedConnection);
    return QCoreApplication::exec();
}
