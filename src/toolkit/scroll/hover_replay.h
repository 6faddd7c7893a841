#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace qb {

// Qt tells widgets that the pointer entered or left them only when the pointer moves. When content moves
// under a still pointer, the widget that is now under it is told nothing and the one that left keeps its
// hover look. After the content of `view` moved, this replays the pointer where it stands, once per
// event-loop turn, so enter and leave follow what is under it.
class HoverReplay : public QObject {
public:
    explicit HoverReplay(QWidget* view);

    void contentMoved();

private:
    void _replay();

    QPointer<QWidget> _view;
    bool _pending = false;
};

} // namespace qb
