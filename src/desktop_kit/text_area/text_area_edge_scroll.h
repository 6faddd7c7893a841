#pragma once

#include "desktop_kit/text_area/text_area_repeat.h"

#include <QPoint>

namespace qb {

class TextAreaEditor;

// Scrolls the editor a line at a time while the pointer holding a selection, or carrying a drop, is past an
// edge of its viewport, as the stock editors do: the further past, the sooner the next line.
class TextAreaEdgeScroll {
public:
    explicit TextAreaEdgeScroll(TextAreaEditor& editor) : _editor(editor) {}

    // The pointer was last seen at `point`, carrying no drop.
    void pointerAt(QPoint point);
    // The pointer holding a selection: past an edge the text scrolls, within the viewport it stops.
    void follow();
    // A drop came over the editor, moved to `point` over it, or went.
    void dropEntered() { _inDrag = true; }
    void dropAt(QPoint point);
    void dropEnded();
    bool running() const { return _repeat.running(); }
    void stop() { _repeat.stop(); }

private:
    void start();
    // Scrolls a line, selecting into it when the pointer holds a selection; the wait before the next line,
    // or nothing to keep the last.
    std::optional<std::chrono::milliseconds> tick();

    TextAreaEditor& _editor;
    // Where the pointer was last seen, and whether it carries a drop rather than a selection.
    QPoint _pointer;
    bool _inDrag = false;
    TextAreaRepeat _repeat;
};

} // namespace qb
