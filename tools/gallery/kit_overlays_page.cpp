#include "kit_overlays_page.h"

#include "core/utils/async/spawn_detached.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_dialog.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_popover_menu.h"
#include "desktop_kit/kit_resizable_panes.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_toast.h"
#include "desktop_kit/kit_tooltip.h"
#include "desktop_kit/resize_controller.h"
#include "desktop_kit/toaster.h"
#include "desktop_kit/tooltip_group.h"
#include "gallery_stage.h"
#include "toolkit/overlay_host.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr QSize kOverlayStage(600, 380);

// A frame of its own for one overlay sample: a caption at the top and an overlay layer over all of it,
// with the frame-level kit scopes.
QWidget* stage(const QString& caption)
{
    auto* frame = new QWidget;
    frame->setFixedSize(kOverlayStage);
    new Toaster(frame);
    new TooltipGroup(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 10, 12, 12);
    column->addWidget(GalleryStage::caption(caption));
    column->addStretch();
    new OverlayHost(frame);
    return frame;
}

KitText* plain(const QString& text)
{
    auto* label = new KitText(text, [](const KitTheme& theme) { return theme.typography.sans.sm; });
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

KitOverlaysPanel::KitOverlaysPanel(Brightness brightness, QWidget* parent) : QWidget(parent)
{
    GalleryStage::theme(this, brightness);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 20);
    grid->setSpacing(16);
    grid->addWidget(
        GalleryStage::heading(brightness == Brightness::dark ? QStringLiteral("Dark") : QStringLiteral("Light")), 0, 0);
    grid->addWidget(tooltipsAndMenu(), 1, 0);
    grid->addWidget(dialog(), 1, 1);
    grid->addWidget(toasts(), 2, 0);
    grid->addWidget(panes(), 2, 1);
}

QWidget* KitOverlaysPanel::tooltipsAndMenu()
{
    QWidget* frame = stage(QStringLiteral("Tooltips: above · flipped below · popover menu"));
    // Free-standing so the flipped one can sit at the very top of the frame.
    auto* flipped = new KitButton(KitButton::Variant::outline, QStringLiteral("At the top"), frame);
    _tooltips.append(new KitTooltip(flipped, QStringLiteral("No room above: shown below")));
    auto* above = new KitButton(KitButton::Variant::primary, QStringLiteral("Hover me"), frame);
    _tooltips.append(new KitTooltip(above, QStringLiteral("A tooltip, 4 px above")));

    auto* sort = new KitButton(KitButton::Variant::outline, QStringLiteral("Sort"), frame);
    sort->setTrailing(new KitIcon(GalleryStage::chevronDownGlyph, 16));
    _free = {{flipped, QPoint(-12, 0)}, {above, QPoint(40, 110)}, {sort, QPoint(300, 110)}};
    _menu = new KitPopoverController(frame);
    new KitPopoverMenu(
        sort, _menu,
        {
            {
                {.title = QStringLiteral("Newest first"), .checked = true},
                {.title = QStringLiteral("Oldest first")},
                {.title = QStringLiteral("Unread first"), .enabled = false},
            },
            {
                {.title = QStringLiteral("Reset the order"),
                 .subtitle = QStringLiteral("Puts every mailbox back where it was; this hint is long enough to wrap"),
                 .prefixIcon = GalleryStage::refreshGlyph},
            },
        });
    return frame;
}

QWidget* KitOverlaysPanel::dialog()
{
    QWidget* frame = stage(QStringLiteral("Dialog over its barrier"));
    auto* behind = new KitText(
        QStringLiteral("Page content under the barrier"),
        [](const KitTheme& theme) { return theme.typography.sans.md; }, frame);
    behind->setGeometry(12, 60, 400, 24);
    _dialogOwner = frame;
    return frame;
}

QWidget* KitOverlaysPanel::toasts()
{
    QWidget* frame = stage(QStringLiteral("Toasts stacked at the bottom right, %1 px from the edges, newest nearest")
                               .arg(Toaster::edgeMargin));
    _toaster = frame;
    return frame;
}

QWidget* KitOverlaysPanel::panes()
{
    QWidget* frame = stage(QStringLiteral("Resizable panes during a drag, held at the left minimum"));
    auto* controller = new ResizeController(frame);
    auto* left = plain(QStringLiteral("Mailboxes"));
    auto* right = plain(QStringLiteral("Message"));
    _panes = new KitResizablePanes({{left, 240, 180}, {right, 300, 200}}, controller);
    _panes->divider(0)->setAccessibleName(QStringLiteral("Resize mailboxes"));
    const auto show = [left](const QList<qreal>& extents) {
        left->setText(QStringLiteral("Mailboxes · %1 px").arg(extents.value(0)));
    };
    connect(controller, &ResizeController::resizeUpdate, left, show);
    static_cast<QVBoxLayout*>(frame->layout())->insertWidget(1, _panes, 1);
    return frame;
}

void KitOverlaysPanel::script()
{
    // Sized once the kit theme has reached them; a negative x counts from the frame's right edge.
    for (const auto& [button, at] : std::as_const(_free)) {
        button->adjustSize();
        const int x = at.x() < 0 ? button->parentWidget()->width() + at.x() - button->width() : at.x();
        button->move(x, at.y());
    }
    for (KitTooltip* tooltip : std::as_const(_tooltips))
        tooltip->show();
    _menu->show();

    spawnDetached(
        [](QWidget* owner) -> QCoro::Task<> {
            co_await showKitDialog<bool>(owner, [](std::function<void(bool)> answer) {
                auto* content = new QWidget;
                auto* column = new QVBoxLayout(content);
                column->setContentsMargins(0, 0, 0, 0);
                column->setSpacing(12);
                column->addWidget(new KitText(QStringLiteral("Discard this draft?"),
                                              [](const KitTheme& theme) { return theme.dialogStyle.title; }));
                auto* body = new KitText(QStringLiteral("The draft and its attachments go for good; the dialog "
                                                        "keeps between 280 and 560 px wide."),
                                         [](const KitTheme& theme) { return theme.dialogStyle.body; });
                body->setWrapping(true);
                column->addWidget(body);
                auto* row = new QHBoxLayout;
                row->addStretch();
                auto* cancel = new KitButton(KitButton::Variant::outline, QStringLiteral("Cancel"));
                cancel->setOnPressed([answer] { answer(false); });
                row->addWidget(cancel);
                auto* discard = new KitButton(KitButton::Variant::destructive, QStringLiteral("Discard"));
                discard->setOnPressed([answer] { answer(true); });
                row->addWidget(discard);
                column->addLayout(row);
                return content;
            });
        }(_dialogOwner),
        QStringLiteral("gallery dialog"));

    Toaster& toaster = Toaster::of(_toaster);
    toaster.show({.variant = KitToast::Variant::plain,
                  .title = QStringLiteral("Link copied"),
                  .description = QStringLiteral("Paste it anywhere."),
                  .duration = {}});
    toaster.show({.variant = KitToast::Variant::primary,
                  .icon = new KitIcon(GalleryStage::infoGlyph, 16),
                  .title = QStringLiteral("Could not refresh"),
                  .description = QStringLiteral("Showing what was saved; tries again shortly."),
                  .duration = {}});
    toaster.show({.variant = KitToast::Variant::destructive,
                  .title = QStringLiteral("Draft deleted"),
                  .description = QStringLiteral("Gone for good."),
                  .duration = {}});

    // Held down on the divider and pulled left past the first region's minimum.
    QWidget* divider = _panes->divider(0);
    const QPointF centre(divider->width() / 2.0, divider->height() / 2.0);
    GalleryStage::mouse(divider, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    for (qreal x : {-20.0, -50.0, -90.0})
        GalleryStage::mouse(divider, QEvent::MouseMove, centre + QPointF(x, 0), Qt::LeftButton);
}

} // namespace qb
