/*
 * Holds the building blocks shared by the invites cards: opening a card in a sheet, its column and
 * muted text, door tiles, a glyph that gives way to a loader, and toasts. A card is built by the
 * caller's function when the sheet asks for its content, and receives a close function tied to
 * that one sheet. The helpers keep no state of their own; widgets made without a parent here get
 * one from the layout, item or tile they are put into.
 */
#include "features/invites/screens/invite_card_sheet.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/toaster.h"
#include "features/invites/screens/invite_glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kInset = 24;

// Waits for the sheet and drops its answer, turning the task into the resultless kind that is run
// detached. Taking the task by value keeps it alive in this coroutine until the sheet closes.
QCoro::Task<> untilClosed(QCoro::Task<std::optional<bool>> sheet)
{
    co_await std::move(sheet);
}

} // namespace

void showInviteCard(QWidget* from, bool scrollable, MakeInviteCard make)
{
    // Captures by copy, because the builder is handed on to the sheet and must not refer to this
    // function's parameters.
    std::function<QWidget*(std::function<void(bool)>)> build = [scrollable,
                                                                make](std::function<void(bool)> answer) -> QWidget* {
        // Closing from within the card answers true, but the value carries no meaning: untilClosed
        // discards it.
        return new AppSheetBody(scrollable, QMarginsF(kInset, kInset, kInset, kInset),
                                make([answer] { answer(true); }));
    };
    QCoro::Task<std::optional<bool>> shown = showAppSheet<bool>(from, std::move(build));
    spawnDetached(untilClosed(std::move(shown)), QStringLiteral("invites sheet"));
}

QVBoxLayout* inviteCardColumn(QWidget* card)
{
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    return rows;
}

KitText* mutedInviteText(const QString& text)
{
    auto* label = new KitText(text);
    label->setStyle([label](const KitTheme&) {
        // Until the label sits below a theme scope there is no theme to read, so it gets a default
        // style instead of looking one up. The callback holds the label's raw pointer, which fits
        // because the label itself owns the callback.
        return maybeScopeOf<ThemeScope>(label) ? AppThemeContext::textMuted(label).bodyMedium : TextStyle{};
    });
    label->setWrapping(true);
    return label;
}

KitTile* inviteDoorTile(char32_t glyph, KitText* title, KitText* subtitle)
{
    auto* item = new KitItem;
    item->setPrefix(new KitIcon(glyph, InviteGlyphs::size));
    item->setTitle(title);
    // The subtitle is optional, and a null one is never passed to the item.
    if (subtitle)
        item->setSubtitle(subtitle);
    item->setSuffix(new KitIcon(InviteGlyphs::chevron, InviteGlyphs::size));
    return new KitTile(item);
}

QWidget* busyLeading(KitIcon* icon, WaveformLoader* loader)
{
    auto* leading = new QWidget;
    auto* place = new QHBoxLayout(leading);
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(icon);
    place->addWidget(loader);
    // Starts idle, so the glyph shows and the loader is hidden and still before the first showBusy
    // call from outside.
    showBusy(icon, loader, false);
    return leading;
}

void showBusy(KitIcon* icon, WaveformLoader* loader, bool busy)
{
    // The two are switched together: a hidden widget takes no room in the row, so the visible one
    // stands in the other's place.
    icon->setVisible(!busy);
    loader->setVisible(busy);
    // A hidden loader keeps no clock running.
    loader->setAnimate(busy);
}

void showInviteToast(const QWidget* from, const QString& text)
{
    KitToast toast;
    toast.title = text;
    Toaster::of(from).show(std::move(toast));
}

} // namespace qb
