#pragma once

#include <QList>

class QWidget;

namespace qb {

// Where a part of the window stands in the Tab order, whatever its place on screen: the navigation (a
// sidebar, a tab bar floating over the pages) first, then the content, the caption buttons last.
enum class FocusPane { navigation, content, caption };

// The window's one Tab order, worked out afresh at every press from what the window shows then: the
// panes in their order, and within a pane the stops in reading order (top to bottom, then from the start
// of the line to its end, by their geometry at that moment). A container is read as one block where it
// stands: a scroll view's content in its own coordinates (what is scrolled away still reads in its
// place), and a block that floats over another (a pinned header, a bar over a list) before it when it
// lies over its upper half, after it otherwise. A modal overlay entry holds the order to itself. Nothing
// is kept between presses, so a list that changed, content set late or an earlier Tab leaves nothing
// stale behind. Blocks meet only those they overlap, so a press grows with the stops of a column, not with
// their square.
class FocusTraversal {
public:
    static void setPane(QWidget* widget, FocusPane pane);

    // Whether Tab stops at `widget` as things stand: it takes Tab, is enabled, shown and not empty, and
    // is no stand-in for a focus proxy. A scroll view is no stop while it holds one. (What lies in a part
    // folded to nothing, a sidebar slid shut, is no stop of the window's either.)
    static bool takesTab(const QWidget* widget);
    // `block`'s stops in Tab order: itself when it is one, then what it holds. An overlay entry, like a
    // scroll view, is a stop only while it holds none.
    static QList<QWidget*> stopsOf(QWidget* block);
    // Moves the focus to the stop after (`next`) or before the focused widget in `root`'s order, or in
    // the order of the modal entry open over it, going round at the ends; false when there is no stop.
    // Only what a person sees at the press is a stop: not what lies whole under a widget stacked above it
    // that paints every pixel (WA_OpaquePaintEvent, an opaque filled background) or under an overlay's
    // surface (OverlayHost::surfaces: an open bar), nor what is faded out. What a scroll view holds is never
    // covered, as it scrolls out from under.
    static bool move(QWidget* root, bool next);
};

} // namespace qb
