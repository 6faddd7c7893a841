/*
 * Finds the rectangles a link covers by intersecting its character span in each text block with
 * the lines of that block's layout. It reads the layout as it stands, so a block without laid-out
 * lines adds nothing.
 */
#include "features/auth/screens/link_words.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace qb {

namespace {

// The span of the block's text the link takes, or an empty one.
std::pair<int, int> linkSpan(const QTextBlock& block, const QString& href)
{
    int from = -1;
    int to = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
            continue;
        // Fragment positions count from the start of the document, line positions from the start
        // of the block: a fragment at 120 in a block at 100 starts at 20.
        const int start = fragment.position() - block.position();
        from = from < 0 ? start : std::min(from, start);
        // A link may be split into several fragments; spans 20 to 25 and 25 to 32 merge into 20 to
        // 32.
        to = std::max(to, start + fragment.length());
    }
    return {from, to};
}

} // namespace

QList<QRectF> linkWords(const QTextDocument& document, const QString& href)
{
    QList<QRectF> words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto [from, to] = linkSpan(block, href);
        const QTextLayout* layout = block.layout();
        if (from < 0 || !layout)
            continue;
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            int start = std::max(from, line.textStart());
            int end = std::min(to, line.textStart() + line.textLength());
            while (start < end && text.at(start).isSpace())
                ++start;
            while (end > start && text.at(end - 1).isSpace())
                --end;
            // Skips lines the link does not touch, where clipping leaves start at or past end.
            if (start >= end)
                continue;
            // Line coordinates are relative to the block's layout, so its position is added to get
            // document coordinates.
            words.append(
                QRectF(QPointF(line.cursorToX(start), line.y()), QPointF(line.cursorToX(end), line.y() + line.height()))
                    .translated(layout->position()));
        }
    }
    return words;
}

} // namespace qb
