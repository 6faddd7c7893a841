#pragma once

#include <QVariantMap>

namespace qb {

// The logger's capture context. While one is entered, a line the program prints through Qt's debug or
// info output (qDebug, qInfo) is logged at info with the current log tags: the running operation's
// controller and name. `main` enters it before anything else and stays inside; tests and tools that
// never enter it log such lines without tags. Qt's messages reach the log through the handler that
// Log::installDefaultSinks installs.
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

} // namespace qb
