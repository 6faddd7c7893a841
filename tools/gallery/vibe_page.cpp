#include "vibe_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/vibe/vibe_icon.h"
#include "core/widgets/vibe/vibe_mark.h"
#include "core/widgets/vibe/vibe_picker.h"
#include "desktop_kit/kit_text.h"
#include "gallery_stage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kPickerWidth = 420;

VibePicker* picker(std::optional<Vibe> selected)
{
    auto* made = new VibePicker(selected, {});
    made->setFixedWidth(kPickerWidth);
    return made;
}

// A card of `color` holding the six marks drawn for that background.
QWidget* markCard(QColor color)
{
    auto* card = new QWidget;
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, color);
    card->setPalette(palette);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    for (int i = 0; i < 6; ++i)
        column->addWidget(new VibeMark(Vibe(i), color));
    return card;
}

} // namespace

VibePanel::VibePanel(Brightness brightness, AppDensity density, QWidget* parent) : QWidget(parent)
{
    new ThemeScope(this, AppTheme::of(brightness, visualDensityOf(density)));
    GalleryStage::theme(this, brightness, density);
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(QLocale::English)));

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(8);
    page->addWidget(GalleryStage::caption(QStringLiteral("At rest")));
    page->addWidget(picker(std::nullopt));
    page->addWidget(GalleryStage::caption(QStringLiteral("\"happy\" shown")));
    page->addWidget(picker(Vibe::joy));
    page->addWidget(GalleryStage::caption(QStringLiteral("Held mid-drag, marbling")));
    _dragged = picker(Vibe::peacefulness);
    page->addWidget(_dragged);
    page->addWidget(GalleryStage::caption(QStringLiteral("Russian, \"heavy\" shown")));
    auto* russian = new QWidget;
    new AppLocalizationsScope(russian, lookupAppLocalizations(QLocale(QLocale::Russian)));
    auto* russianColumn = new QVBoxLayout(russian);
    russianColumn->setContentsMargins(0, 0, 0, 0);
    russianColumn->addWidget(picker(Vibe::tension));
    page->addWidget(russian);

    page->addWidget(GalleryStage::caption(QStringLiteral("Icons at 24 px")));
    auto* icons = new QHBoxLayout;
    icons->setSpacing(12);
    for (int i = 0; i < 6; ++i)
        icons->addWidget(new VibeIcon(Vibe(i), 24));
    icons->addStretch();
    page->addLayout(icons);

    page->addWidget(GalleryStage::caption(QStringLiteral("Marks on light and dark cards")));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    cards->addWidget(markCard(QColor(0xFAFAFA)));
    cards->addWidget(markCard(QColor(0x1C1C1E)));
    cards->addStretch();
    page->addLayout(cards);
    page->addStretch();
}

void VibePanel::startDrag()
{
    QWidget* selector = _dragged->selector();
    const double y = selector->height() / 2.0;
    const double slot = selector->width() / 6.0;
    GalleryStage::mouse(selector, QEvent::MouseButtonPress, QPointF(slot * 1.5, y), Qt::LeftButton);
    for (double x = slot * 1.5; x <= slot * 3.2; x += 8)
        GalleryStage::mouse(selector, QEvent::MouseMove, QPointF(x, y), Qt::LeftButton);
}

} // namespace qb
