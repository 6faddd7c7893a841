#pragma once

#include <QRect>
#include <optional>
#include <utility>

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
    // The caret or the selection moved from `oldPosition` and `oldAnchor`: what showed them and what shows
    // them now is painted again, nothing else.
    void moved(int oldPosition, int oldAnchor);
    // The text changed at `position`: the scroll range is fitted to the lines, and the lines shown from the
    // one before its line on are painted again.
    void changed(int position, int removed, int added);
    // The viewport shows other lines (scrolled, or wrapped anew): which, is found again.
    void scrolled() { _shown.reset(); }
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
    // The first and last places of the lines the viewport shows, as the last paint found them and the
    // changes since have moved them: after an edit the lines are measured again only where asked, and those
    // the viewport showed may lie far past the edit.
    std::pair<int, int> shownRange() const;
    // The rows of the viewport that show the text from `from` to `to`, as much of it as is shown.
    QRect rows(int from, int to) const;
    // What shows a caret at `position`, if it is shown.
    QRect caretArea(int position) const;

    bool _placeholder = false;
    std::optional<std::pair<int, int>> _shown;
    // After the lines were measured anew: the text shown before stays at the top, and the caret's line in
    // view if it was.
    void keep(const Shown& before);

    TextAreaEditor& _editor;
};

} // namespace qb
