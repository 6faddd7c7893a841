#pragma once

#include "desktop_kit/text_area/text_area_repeat.h"

#include <QRect>

namespace qb {

class TextAreaEditor;

// The editor's caret blink: it blinks while the field can be typed into and holds the focus, at the style
// hints' flash time.
class TextAreaCaret {
public:
    explicit TextAreaCaret(TextAreaEditor& editor);

    // The caret shows now (its blink's on phase).
    bool on() const { return _on; }
    void setOn(bool on) { _on = on; }
    void setBlinks(bool blinks);
    // What shows a caret at `position`: what a blink repaints.
    QRect area(int position) const;

private:
    void restart();

    TextAreaEditor& _editor;
    bool _on = false;
    bool _blinks = false;
    TextAreaRepeat _blink;
};

} // namespace qb
