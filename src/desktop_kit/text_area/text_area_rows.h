#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace qb {

// Lines of display laid out and kept: a line is shaped once while its text, its font and its direction stay
// the same, however often it is painted, its caret placed or a point on it found. Shaping a line of colour
// emoji decodes each glyph's bitmap again for its advance, which for a few lines takes longer than a frame.
class TextAreaRows {
public:
    // `text` laid out as a layout of its own in `font` and `direction`, one line of it per part that a line
    // separator ends, the parts before the one starting at `shown` stood far to the left and that one at the
    // top left: its own layout, kept while it is asked for. Text with formats of its own (an input method's)
    // is laid out anew each time.
    std::shared_ptr<const QTextLayout> laid(const QString& text, int shown, const QFont& font,
                                            Qt::LayoutDirection direction,
                                            const QList<QTextLayout::FormatRange>& formats);

private:
    struct Kept {
        size_t hash = 0;
        QString text;
        int shown = 0;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::shared_ptr<const QTextLayout> layout;
        quint64 used = 0;
    };
    std::vector<Kept> _kept;
    quint64 _uses = 0;
};

} // namespace qb
