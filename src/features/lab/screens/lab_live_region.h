#pragma once

#include "desktop_kit/kit_accessible.h"

#include <QWidget>

namespace qb {

// A part of a lab whose changes assistive technology hears as they happen: a status named by the text it
// carries, which tells of every change through Qt's accessibility events (and `announced`).
class LabLiveRegion : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    explicit LabLiveRegion(QWidget* parent = nullptr);

    const QString& text() const { return _text; }
    // Takes the text and announces it, also when it is the same: the region has shown anew.
    void announce(const QString& text);

    QAccessible::Role accessibleRole() const override { return QAccessible::StatusBar; }
    QString accessibleText() const override { return _text; }

Q_SIGNALS:
    void announced(const QString& text);

private:
    QString _text;
};

} // namespace qb
