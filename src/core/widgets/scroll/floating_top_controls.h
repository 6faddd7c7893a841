#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qb {

// The back button and the trailing controls floating on the window chrome line: a row at the line's top + 8,
// between the line span's insets; the back button at the start, the trailing views at the end with 8 px
// between neighbours. Empty without either. Only the controls take pointer events.
class FloatingTopControls : public QWidget {
    Q_OBJECT
public:
    FloatingTopControls(QWidget* backButton, QList<QWidget*> trailing, QWidget* parent = nullptr);

    bool isEmpty() const { return !_back && _trailing.isEmpty(); }
    // Places the controls within `area` (the overlay's rect).
    void place(const QRect& area);
    // Where the shown controls stand, in the overlay's coordinates.
    QList<QRect> covered() const;

private:
    QPointer<QWidget> _back;
    QList<QPointer<QWidget>> _trailing;
};

} // namespace qb
