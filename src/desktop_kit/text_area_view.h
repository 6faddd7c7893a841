#pragma once

namespace qb {

class TextAreaEditor;

// What the editor's viewport shows: the scroll range its lines make, scrolled to keep the caret in view, and
// the lines shown painted with the selection, the caret and where a drop would land.
class TextAreaView {
public:
    explicit TextAreaView(TextAreaEditor& editor) : _editor(editor) {}

    // The font or the width changed: the lines are measured to them.
    void refit();
    void adjustScrollBar();
    void ensureCursorVisible();
    // Lines of display up to `most`, measured.
    int linesUpTo(int most);
    void paint();

private:
    TextAreaEditor& _editor;
};

} // namespace qb
