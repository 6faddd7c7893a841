#pragma once

#include "gallery_frame.h"
#include "toolkit/brightness.h"

#include <QWidget>

class QTemporaryDir;
class QTextStream;

namespace qb {

class ResizableSidebarShell;
class WindowButtonsLayer;

// A window of the page "layout": under a caption band with the real caption buttons at its trailing
// edge, a sidebar shell (a few entries, one the accent, one with a badge) around master-detail panes,
// whose detail holds the control of a scripted display hinge. The shell's preferences live in a file of
// `folder`. Each is a window of its own: the shells lay out by the window's width.
class LayoutWindow : public QWidget {
    Q_OBJECT
public:
    LayoutWindow(Brightness brightness, const QTemporaryDir& folder, const QString& name);
    ~LayoutWindow() override;

    ResizableSidebarShell* shell() const { return _shell; }
    // Drags the sidebar's edge to the icon rail.
    void dragToRail();

protected:
    // The scripted hinge, where the panes leave a gap for it.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GalleryFrame _frame;
    WindowButtonsLayer* _buttons;
    ResizableSidebarShell* _shell;
    QColor _hinge;
};

// The page "layout": light beside dark, in the compact density; rows of text mode, the icon rail and
// panes split by a scripted hinge. With a screenshot path it saves the sheet there and quits with
// `okCode`.
int showLayout(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
