#include "core/widgets/sheets/sheet_card_header.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_modal_entry.h"
#include "desktop_kit/kit_text.h"
#include "toolkit/navigation/app_navigator_widget.h"

#include <QEvent>
#include <QHBoxLayout>

namespace qb {
namespace {

constexpr int kBackGap = 8;
constexpr int kSubtitleGap = 4;

// A style of the application's text theme (`muted` picks the muted copy), read when painted so the text
// follows the theme above it; none outside a theme.
KitText::StyleOf appStyle(const QWidget* at, TextStyle TextTheme::*style, bool muted)
{
    return [at, style, muted](const KitTheme&) {
        if (!maybeScopeOf<ThemeScope>(at))
            return TextStyle{};
        return (muted ? AppThemeContext::textMuted(at) : AppThemeContext::textTheme(at)).*style;
    };
}

} // namespace

SheetCardHeader::SheetCardHeader(QString title, std::optional<QString> subtitle, bool showBack, QWidget* parent)
    : QWidget(parent)
{
    _title = new KitText(std::move(title), appStyle(this, &TextTheme::titleMedium, false), this);
    if (subtitle) {
        _subtitle = new KitText(*subtitle, appStyle(this, &TextTheme::bodySmall, true), this);
        _subtitle->setWrapping(true);
    }
    if (showBack) {
        // The glyph with 8 px around it, in a fully rounded tap area.
        auto* glyph = new QWidget;
        auto* padding = new QHBoxLayout(glyph);
        padding->setContentsMargins(8, 8, 8, 8);
        padding->addWidget(new KitIcon(backGlyph, 20));
        _back = new TappableArea([this] { goBack(); }, glyph, 9999, std::nullopt, false, this);
    }
}

void SheetCardHeader::showEvent(QShowEvent*)
{
    // Texts measured while hidden (their theme found on the way in) could not say so then.
    updateGeometry();
}

void SheetCardHeader::setTexts(const QString& title, const QString& subtitle)
{
    _title->setText(title);
    if (_subtitle)
        _subtitle->setText(subtitle);
}

void SheetCardHeader::goBack()
{
    // A sheet is an overlay entry, not a page: its back goes out of the sheet.
    for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
        if (auto* entry = qobject_cast<KitModalEntry*>(at)) {
            entry->dismiss();
            return;
        }
    }
    AppNavigatorWidget::pop(this);
}

void SheetCardHeader::nameBack()
{
    if (_back)
        _back->setAccessibleName(WidgetTexts::back(AppLocalizationsScope::languageAt(this)));
}

bool SheetCardHeader::event(QEvent* event)
{
    // The language is known once the header is in place, and follows changes.
    if (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange)
        nameBack();
    // A text measured anew (its theme found, a new text) asks its parent for a new layout.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        resizeEvent(nullptr);
    }
    return QWidget::event(event);
}

int SheetCardHeader::columnLeft() const
{
    return _back ? _back->sizeHint().width() + kBackGap : 0;
}

int SheetCardHeader::columnHeight(int width) const
{
    const int inner = std::max(0, width - columnLeft());
    int height = _title->sizeHint().height();
    if (_subtitle)
        height += kSubtitleGap + _subtitle->heightForWidth(inner);
    return height;
}

QSize SheetCardHeader::sizeHint() const
{
    const int width =
        columnLeft() + std::max(_title->sizeHint().width(), _subtitle ? _subtitle->sizeHint().width() : 0);
    return {width, heightForWidth(width)};
}

int SheetCardHeader::heightForWidth(int width) const
{
    return std::max(columnHeight(width), _back ? _back->sizeHint().height() : 0);
}

void SheetCardHeader::resizeEvent(QResizeEvent*)
{
    const int left = columnLeft();
    const int inner = std::max(0, width() - left);
    const int column = columnHeight(width());
    // The column and the back control are centred on each other.
    const int top = std::max(0, (height() - column) / 2);
    if (_back) {
        const QSize back = _back->sizeHint();
        _back->setGeometry(0, (height() - back.height()) / 2, back.width(), back.height());
    }
    const int titleHeight = _title->sizeHint().height();
    _title->setGeometry(left, top, inner, titleHeight);
    if (_subtitle)
        _subtitle->setGeometry(left, top + titleHeight + kSubtitleGap, inner, _subtitle->heightForWidth(inner));
}

} // namespace qb
