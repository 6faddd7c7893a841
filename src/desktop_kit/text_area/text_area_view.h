#pragma once

class QRect;

namespace qb {

class TextAreaEditor;

// What the editor's viewport shows: the scroll range its lines make, scrolled to keep the caret in view, and
// the lines shown painted with the selection, the caret and where a drop would land.
class TextAreaView {
public:
    explicit TextAreaView(TextAreaEditor& editor) : _editor(editor) {}

    // The font or the size changed: the lines are measured to them, and the field goes on showing the text
    // it showed at its top, or the caret's line if the caret was in view. Whether the lines were wrapped anew.
    bool refit();
    void adjustScrollBar();
    void ensureCursorVisible();
    // Lines of display up to `most`, measured.
    int linesUpTo(int most);
    // Paints the lines that `area` of the viewport shows.
    void paint(const QRect& area);

private:
    // What the field shows: the place of the text at its top and how far into its line it is scrolled, and
    // whether the caret's line is in view.
    struct Shown {
        int top;
        qreal into;
        bool caret;
    };
    Shown shown() const;
    // After the lines were measured anew: the text shown before stays at the top, and the caret's line in
    // view if it was.
    void keep(const Shown& before);

    TextAreaEditor& _editor;
};

} // namespace qb
