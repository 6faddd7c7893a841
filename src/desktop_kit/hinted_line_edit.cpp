/*
 * Paints a line editor's placeholder in a look of its own over the stock drawing. Setting a look
 * turns the palette's placeholder colour transparent, and a later palette change does so again.
 * Painting then adds the hint while the field is empty.
 */
#include "desktop_kit/hinted_line_edit.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace qb {

namespace {

// The stock editor's space between its contents edge and the text.
constexpr int kStockTextMargin = 2;

} // namespace

void HintedLineEdit::setHintLook(std::optional<std::pair<QFont, QColor>> look)
{
    _look = std::move(look);
    hideStockHint();
    update();
}

void HintedLineEdit::hideStockHint()
{
    // The alpha test also ends a loop: setPalette() below sends a PaletteChange, which brings
    // changeEvent() back here.
    if (!_look || palette().color(QPalette::PlaceholderText).alpha() == 0)
        return;
    QPalette quiet = palette();
    quiet.setColor(QPalette::All, QPalette::PlaceholderText, Qt::transparent);
    setPalette(quiet);
}

void HintedLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A palette set from outside brings the stock hint back.
    if (event->type() == QEvent::PaletteChange)
        hideStockHint();
}

void HintedLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!_look || !text().isEmpty() || placeholderText().isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Contents 100 wide with text margins of 10 left and right leave 76 for the hint: 100 - 20 - 2
    // * 2.
    area = area.marginsRemoved(textMargins()).adjusted(kStockTextMargin, 0, -kStockTextMargin, 0);
    QPainter painter(this);
    painter.setFont(_look->first);
    painter.setPen(_look->second);
    const QString shown = QFontMetrics(_look->first).elidedText(placeholderText(), Qt::ElideRight, area.width());
    painter.drawText(area, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown);
}

} // namespace qb
