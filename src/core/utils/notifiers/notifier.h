#pragma once

#include <QObject>

namespace qb {

// The signal side of a change-notifying value; ValueNotifier<T> carries the value.
class Notifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

} // namespace qb
