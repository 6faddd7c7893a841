#pragma once

#include <QApplication>

namespace qb {

// The application object: an exception that escapes an event handler is reported (with the event and
// the receiver) instead of unwinding through Qt.
class QuillbayApplication : public QApplication {
    Q_OBJECT
public:
    QuillbayApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace qb
