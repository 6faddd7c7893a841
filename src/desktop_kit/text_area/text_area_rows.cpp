#include "desktop_kit/text_area/text_area_rows.h"

#include <QHashFunctions>
#include <QTextOption>
#include <algorithm>

namespace qb {

namespace {

// Lines kept: more than a tall field shows, and the lines a caret and the pointer ask about beside them.
constexpr std::size_t kKept = 96;

std::shared_ptr<QTextLayout> layOut(const QString& text, int shown, const QFont& font, Qt::LayoutDirection direction,
                                    const QList<QTextLayout::FormatRange>& formats)
{
    auto layout = std::make_shared<QTextLayout>(text, font);
    // Kept with its glyphs: without them every caret x and every paint shapes the line again.
    layout->setCacheEnabled(true);
    // Each line goes the way of its paragraph, aligned left as in the stock editor.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(1e9);
        if (line.textStart() < shown) {
            line.setPosition(QPointF(-1e7, 0));
        } else {
            line.setPosition(QPointF(0, 0));
            break;
        }
    }
    layout->endLayout();
    return layout;
}

} // namespace

std::shared_ptr<const QTextLayout> TextAreaRows::laid(const QString& text, int shown, const QFont& font,
                                                      Qt::LayoutDirection direction,
                                                      const QList<QTextLayout::FormatRange>& formats)
{
    if (!formats.isEmpty())
        return layOut(text, shown, font, direction, formats);
    const size_t hash = qHashMulti(0, text, shown, int(direction));
    ++_uses;
    const auto found = std::find_if(_kept.begin(), _kept.end(), [&](const Kept& kept) {
        return kept.hash == hash && kept.shown == shown && kept.direction == direction && kept.text == text &&
               kept.font == font;
    });
    if (found != _kept.end()) {
        found->used = _uses;
        return found->layout;
    }
    std::shared_ptr<const QTextLayout> layout = layOut(text, shown, font, direction, formats);
    Kept made{hash, text, shown, font, direction, layout, _uses};
    if (_kept.size() < kKept)
        _kept.push_back(std::move(made));
    else
        *std::min_element(_kept.begin(), _kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; }) =
            std::move(made);
    return layout;
}

} // namespace qb
