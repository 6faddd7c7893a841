#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

namespace qb {

// The logger's capture context. While one is entered, a line the program prints through Qt's debug or
// info output (qDebug, qInfo) is logged at info with the current log tags: the running operation's
// controller and name. `main` enters it before anything else and stays inside; tests and tools that
// never enter it log such lines without tags.
class PrintCapture {
public:
    PrintCapture();
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    static bool entered();
    // "controller" and "operation" of the operation running on this thread; none outside one.
    static QVariantMap currentTags();
};

// Qt's messages in the log (Log::installDefaultSinks installs it as Qt's message handler): warnings and
// worse as warnings, the rest at info, tagged inside a PrintCapture.
void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

} // namespace qb
