#include "features/mail/screens/mail_list_row.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/mail_texts.h"

#include <QEvent>
#include <QPainter>

namespace qb {

namespace {

constexpr int kPinSize = 12;
constexpr int kLeadingGap = 16;
constexpr int kHeadGap = 8;
constexpr int kLineGap = 6;

// Where a one-line text's baseline lies below its top.
qreal baselineOf(const KitText* text)
{
    return text->lineMetrics().baseline;
}

} // namespace

// What the tap area holds: the row's parts, placed by the row.
class MailListRow::Content : public QWidget {
public:
    explicit Content(MailListRow* row) : _row(row) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); }

    QSize sizeHint() const override { return _row->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override { _row->place(); }

private:
    MailListRow* _row;
};

MailListRow::MailListRow(Fields fields, QWidget* parent)
    : QWidget(parent), _selected(fields.selected), _pinned(fields.pinned), _hasStamp(fields.stamp.has_value()),
      _leading(fields.leading), _subtitle(fields.subtitle),
      _title(themedText(fields.title, &AppThemeContext::textTheme, &TextTheme::titleMedium)),
      _pin(new KitIcon(LucideGlyph::pin, kPinSize)),
      _stamp(themedText(fields.stamp.value_or(QString()), &AppThemeContext::textMuted, &TextTheme::labelSmall)),
      _content(new Content(this)),
      // The fill is the row's own, shaped by its superellipse: the area paints none, and its focus ring
      // takes the same shape.
      _area(new TappableArea(std::move(fields.onTap), _content, radius, QColor(Qt::transparent), true, this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) {
          const ColorScheme& scheme = scope.theme()->colorScheme;
          _pin->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
          updateGeometry();
          place();
          update();
      })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (QWidget* part : {_leading, static_cast<QWidget*>(_title), static_cast<QWidget*>(_pin),
                          static_cast<QWidget*>(_stamp), _subtitle}) {
        if (part)
            part->setParent(_content);
    }
    _title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _stamp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _pin->setVisible(_pinned);
    _stamp->setVisible(_hasStamp);
    // The button speaks for the whole row, by its title.
    hideFromAccessibility(_content);
    _area->setAccessibleName(fields.title);
    _area->setSelected(_selected);
}

void MailListRow::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    _area->setSelected(selected);
    update();
}

void MailListRow::setTitle(const QString& title)
{
    _title->setText(title);
    _area->setAccessibleName(title);
}

void MailListRow::setStamp(const std::optional<QString>& stamp)
{
    _stamp->setText(stamp.value_or(QString()));
    _hasStamp = stamp.has_value();
    _stamp->setVisible(_hasStamp);
    updateGeometry();
    place();
}

void MailListRow::setPinned(bool pinned)
{
    if (pinned == _pinned)
        return;
    _pinned = pinned;
    _pin->setVisible(pinned);
    place();
}

void MailListRow::setOnTap(std::function<void()> onTap)
{
    _area->setOnTap(std::move(onTap));
}

void MailListRow::describe(const QStringList& summary, bool fresh, Language language)
{
    QStringList parts = summary;
    if (_hasStamp)
        parts.append(_stamp->text());
    if (_pinned)
        parts.append(MailTexts::pinned(language));
    if (fresh)
        parts.append(MailTexts::fresh(language));
    _area->setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

int MailListRow::headHeight() const
{
    const qreal above = std::max(baselineOf(_title), _hasStamp ? baselineOf(_stamp) : 0);
    qreal below = _title->sizeHint().height() - baselineOf(_title);
    if (_hasStamp)
        below = std::max(below, _stamp->sizeHint().height() - baselineOf(_stamp));
    return qCeil(above + below);
}

QSize MailListRow::sizeHint() const
{
    const QSize leading = _leading ? _leading->sizeHint() : QSize();
    const int column = headHeight() + (_subtitle ? kLineGap + _subtitle->sizeHint().height() : 0);
    const int width = leading.width() + kLeadingGap + _title->sizeHint().width();
    return QSize(width + 2 * inset, std::max(leading.height(), column) + 2 * inset);
}

QSize MailListRow::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void MailListRow::place()
{
    const QRect box = _content->rect().adjusted(inset, inset, -inset, -inset);
    int left = box.left();
    if (_leading) {
        const QSize size = _leading->sizeHint();
        _leading->setGeometry(left, box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
        left += size.width() + kLeadingGap;
    }
    const int head = headHeight();
    const int subtitleHeight = _subtitle ? _subtitle->sizeHint().height() : 0;
    const int top = box.top() + (box.height() - head - (_subtitle ? kLineGap + subtitleHeight : 0)) / 2;
    const qreal baseline = top + std::max(baselineOf(_title), _hasStamp ? baselineOf(_stamp) : 0);

    // From the end: the stamp, then the pin; the title takes what is left.
    int end = box.right() + 1;
    if (_hasStamp) {
        const QSize size = _stamp->sizeHint();
        end -= size.width();
        _stamp->setGeometry(end, qRound(baseline - baselineOf(_stamp)), size.width(), size.height());
        end -= kHeadGap;
    }
    if (_pinned) {
        end -= kPinSize;
        // The glyph sits on the baseline, as a letter of the line would.
        _pin->setGeometry(end, qRound(baseline) - kPinSize + 1, kPinSize, kPinSize);
        end -= kHeadGap;
    }
    _title->setGeometry(left, qRound(baseline - baselineOf(_title)), std::max(0, end - left),
                        _title->sizeHint().height());
    if (_subtitle)
        _subtitle->setGeometry(left, top + head + kLineGap, std::max(0, box.right() + 1 - left), subtitleHeight);
}

void MailListRow::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const bool lit = _area->tapEnabled() && (_area->isHovered() || _area->isPressed());
    if (!_selected && !lit)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto shape = AppShapes::of(radius);
    if (_selected)
        shape.paint(painter, rect(), theme->theme()->colorScheme.secondary);
    if (lit)
        shape.paint(painter, rect(), theme->theme()->extension<AppInk>().hover);
}

void MailListRow::resizeEvent(QResizeEvent*)
{
    _area->setGeometry(rect());
}

bool MailListRow::event(QEvent* event)
{
    // A part's new text or style may change the row's height.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

} // namespace qb
