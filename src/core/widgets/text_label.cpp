#include "core/widgets/text_label.h"

#include "toolkit/laid_text.h"
#include "toolkit/text_style.h"

#include <QLabel>
#include <QPainter>
#include <QStaticText>
#include <QStyle>

namespace qb {

namespace {

// A label that lays out its one plain line once: QLabel shapes its text again at every paint, which a
// list of cards repaints every frame. Several lines, a frame, an indent or selectable text paint as
// QLabel does.
class PlainTextLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!oneLine()) {
            QLabel::paintEvent(event);
            return;
        }
        if (_line.text() != text() || _font != font()) {
            _font = font();
            _line = laidText(text(), _font);
        }
        // Placed as QLabel places it: aligned in the contents less the margin, at fractional offsets.
        const QRectF room = QRectF(contentsRect()).adjusted(margin(), margin(), -margin(), -margin());
        // A line is as tall as the font's ascent and descent, as QLabel lines it up, whatever leading the
        // laid-out text adds.
        const QFontMetricsF metrics(_font);
        const QSizeF size(_line.size().width(), metrics.ascent() + metrics.descent());
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        qreal x = room.left();
        if (align & Qt::AlignHCenter)
            x += (room.width() - size.width()) / 2;
        else if (align & Qt::AlignRight)
            x += room.width() - size.width();
        qreal y = room.top();
        if (align & Qt::AlignVCenter)
            y += (room.height() - size.height()) / 2;
        else if (align & Qt::AlignBottom)
            y += room.height() - size.height();
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawStaticText(QPointF(x, y), _line);
    }

private:
    bool oneLine() const
    {
        return !wordWrap() && frameWidth() == 0 && indent() <= 0 && !text().contains(QLatin1Char('\n')) &&
               !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    }

    QStaticText _line;
    QFont _font;
};

} // namespace

QLabel* plainTextLabel(QWidget* parent)
{
    auto* label = new PlainTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void applyTextStyle(QLabel* label, const TextStyle& style)
{
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color.value_or(palette.color(QPalette::WindowText)));
    label->setPalette(palette);
}

} // namespace qb
