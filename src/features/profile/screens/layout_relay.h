#pragma once

#include <QObject>

class QWidget;

namespace qb {

// Carries a layout request of `inner` on to `outer`: widgets that place their children by hand (tiles,
// items, cross-fades) take no notice when a child's size hint changes, so the block holding them would
// keep the height it had before its texts were styled or its content swapped.
class LayoutRelay : public QObject {
    Q_OBJECT
public:
    // Belongs to `outer`.
    LayoutRelay(QWidget* inner, QWidget* outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _outer;
};

} // namespace qb
