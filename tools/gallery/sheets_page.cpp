/*
 * Opens sheets, a dialog and toasts on separate stages and holds them for a picture. The
 * constructor installs the app configuration, theme and English strings and calls stage() for each
 * frame, which gives it a toaster and an overlay layer and appends it to _stages. script() refers
 * to the stages by their index in that list, so the order of the stage() calls matters. The
 * sheets' tasks are spawned detached, since nothing here waits for an answer; script() goes on at
 * once and reaches into sheets it has just opened.
 */
#include "sheets_page.h"

#include "core/app/config/app_config.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/moderation_report.h"
#include "core/data/models/report_target.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/errors/api_error.h"
#include "core/widgets/moderation/confirm_block.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/moderation/report_card.h"
#include "core/widgets/moderation/report_sheet.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toaster.h"
#include "gallery_mock_services.h"
#include "gallery_stage.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_view.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace qb {

namespace {

constexpr QSize kSheetStage(640, 440);
// In stage coordinates, over the full height. The black bar in the constructor and the sheet's
// hinge in script() share this rectangle, so the picture and the layout agree.
const QRectF kHinge(250, 0, 10, kSheetStage.height());

KitText* paragraph(const QString& text)
{
    auto* label = new KitText(text, [](const KitTheme& theme) { return theme.typography.sans.md; });
    label->setWrapping(true);
    return label;
}

// A sheet's body: its header over paragraphs, 12 px apart.
QWidget* sheetBody(bool scrollable, SheetCardHeader* header, const QStringList& paragraphs)
{
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    rows->addWidget(header);
    for (const QString& text : paragraphs)
        rows->addWidget(paragraph(text));
    return new AppSheetBody(scrollable, {24, 24, 24, scrollable ? 16.0 : 24.0}, column);
}

// Taller than the stage, so it scrolls.
QWidget* scrollingContent()
{
    QStringList paragraphs;
    for (int i = 1; i <= 12; ++i)
        paragraphs.append(QStringLiteral("Paragraph %1 of a body taller than the window it opens in.").arg(i));
    return sheetBody(true,
                     new SheetCardHeader(QStringLiteral("Invite a friend to listen with you tonight"),
                                         QStringLiteral("The title keeps to one line; this body scrolls."), true),
                     paragraphs);
}

// Shorter than its sheet: nothing to scroll, so a drag on it moves the sheet.
QWidget* shortScrollingContent()
{
    // Declared scrollable although it is short: holdDragged() reaches the content through the
    // body's scroll view.
    return sheetBody(true,
                     new SheetCardHeader(QStringLiteral("Held mid-drag"),
                                         QStringLiteral("A scrollable body with nothing to scroll."), false),
                     {QStringLiteral("The pointer holds the card 40 px below its rest; let go and it springs "
                                     "back, or further down it closes.")});
}

QWidget* plainContent()
{
    return sheetBody(
        false, new SheetCardHeader(QStringLiteral("Beside the hinge"), QStringLiteral("Centred right of it."), false),
        {QStringLiteral("The hinge's right edge lies at 260 px; 380 px remain beside it.")});
}

template <class T> void openSheet(QWidget* from, std::function<QWidget*()> content)
{
    std::function<QWidget*(std::function<void(T)>)> build = [content](std::function<void(T)>) { return content(); };
    // The task is a parameter, not a capture: parameters are kept in the coroutine's frame, while
    // the lambda itself is gone at the end of this statement. showAppSheet() is called at once,
    // and script() counts on finding the sheet in the overlay as soon as openSheet() returns.
    spawnDetached([](QCoro::Task<std::optional<T>> sheet) -> QCoro::Task<> { co_await std::move(sheet); }(
                                                              showAppSheet<T>(from, std::move(build))),
                  QStringLiteral("gallery sheet"));
}

// Once the sheet on `stage` has sprung open, presses on its content and moves `down` without letting
// go, through the window as the pointer would.
void holdDragged(QWidget* stage, int down)
{
    // Takes the newest overlay entry, so call this right after opening the sheet, before anything
    // else goes up on that stage.
    auto* sheet = qobject_cast<AppSheetFrame*>(OverlayHost::maybeOf(stage)->entries().last());
    auto* opened = new QTimer(sheet);
    opened->start(16);
    QObject::connect(opened, &QTimer::timeout, sheet, [sheet, opened, down] {
        // Until the sheet is fully open its card is still moving, and the press point with it.
        if (sheet->progress() < 1)
            return;
        opened->stop();
        QWidget* on = static_cast<AppSheetBody*>(sheet->card()->content())->scrollView()->content();
        QWidget* window = on->window();
        const QPoint from = on->mapTo(window, QPoint(40, 40));
        // With down = 40 the press lands at (40, 40) in the content and the move at (40, 80). No
        // release follows, so the card stays held.
        for (const auto& [type, at] :
             {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, from + QPoint(0, down)}}) {
            QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // Sent to the native window rather than to the widget, so Qt itself finds the widget
            // under the point. The window handle exists once the panel is shown.
            QCoreApplication::sendEvent(window->windowHandle(), &event);
        }
    });
}

} // namespace

SheetsPanel::SheetsPanel(Brightness brightness, QWidget* parent) : QWidget(parent)
{
    // The author's removed note names the support address, which this tool configures itself.
    static AppConfig config = [] {
        AppConfig configured = AppConfig::fallback();
        configured.supportEmail = QStringLiteral("help@quillbay.invalid");
        return configured;
    }();
    AppConfig::install(&config);
    new ThemeScope(this, AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable)));
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(QLocale::English)));
    GalleryStage::theme(this, brightness);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 20);
    grid->setSpacing(16);
    grid->addWidget(
        GalleryStage::heading(brightness == Brightness::dark ? QStringLiteral("Dark") : QStringLiteral("Light")), 0, 0);
    // This call makes index 0 of _stages. The later ones make 1 the sent report, 2 the back
    // header, 3 the hinge, 4 the drag, 5 the block question and 6 the notes.
    grid->addWidget(stage(QStringLiteral("Report sheet: reasons, over a dimmed page")), 1, 0);
    QWidget* reported = stage(QStringLiteral("Report sheet: sent, with the block offer"));
    new DependencyInherited(reported, mockServices(_folder));
    grid->addWidget(reported, 1, 1);
    grid->addWidget(stage(QStringLiteral("Scrollable sheet with a back header")), 1, 2);
    QWidget* hinged = stage(QStringLiteral("A sheet beside a scripted hinge"));
    auto* hinge = new QWidget(hinged);
    hinge->setGeometry(kHinge.toRect());
    // A plain child widget paints no background by default, so without this the black palette
    // would not show.
    hinge->setAutoFillBackground(true);
    QPalette palette = hinge->palette();
    palette.setColor(QPalette::Window, Qt::black);
    hinge->setPalette(palette);
    grid->addWidget(hinged, 2, 0);
    grid->addWidget(stage(QStringLiteral("A scrollable sheet during a drag")), 2, 1);
    grid->addWidget(stage(QStringLiteral("The block question and an error toast for rejected text")), 2, 2);
    QWidget* notes = stage(QStringLiteral("Removed notes: as the recipient sees one, as its author does"));
    // stage() leaves the caption at 0 and a stretch at 1. Inserting at 1, 2 and 3 puts the notes
    // and their gap between the two and pushes the stretch to 4.
    auto* column = static_cast<QVBoxLayout*>(notes->layout());
    column->insertWidget(1, new RemovedNote(ModerationRule::spam, false));
    column->insertSpacing(2, 16);
    column->insertWidget(3, new RemovedNote(ModerationRule::harassment, true));
    grid->addWidget(notes, 3, 0);
}

QWidget* SheetsPanel::stage(const QString& caption)
{
    auto* frame = new QWidget;
    frame->setFixedSize(kSheetStage);
    new Toaster(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 10, 12, 12);
    column->addWidget(GalleryStage::caption(caption));
    column->addStretch();
    new OverlayHost(frame);
    _stages.append(frame);
    return frame;
}

void SheetsPanel::script()
{
    spawnDetached(
        showReportSheet(_stages[0], ReportTargetKind::user, QStringLiteral("Ada Lovelace"), QStringLiteral("user-ada")),
        QStringLiteral("gallery report"));
    // A letter of the mock world's own, so its back end files the report.
    spawnDetached(showReportSheet(_stages[1], ReportTargetKind::share, QStringLiteral("Ada Lovelace"),
                                  QStringLiteral("lib-002"), []() -> QCoro::Task<bool> { co_return false; }),
                  QStringLiteral("gallery sent report"));
    // Sends a reason without a click. The card has to be on the stage already, so this follows the
    // call that opens the sheet.
    _stages[1]->findChild<ReportCard*>()->send(ReportReason::spam);
    openSheet<bool>(_stages[2], scrollingContent);
    openSheet<bool>(_stages[3], plainContent);
    if (auto* sheet = qobject_cast<AppSheetFrame*>(OverlayHost::maybeOf(_stages[3])->entries().last()))
        sheet->setHinge(kHinge);
    openSheet<bool>(_stages[4], shortScrollingContent);
    holdDragged(_stages[4], 40);
    spawnDetached([](QCoro::Task<bool> answer) -> QCoro::Task<> { co_await std::move(answer); }(
                                                   confirmBlock(_stages[5], QStringLiteral("Ada Lovelace"))),
                  QStringLiteral("gallery block question"));
    // A rejection made up on the spot, with no request behind it: status 422 and the
    // contentRejected code. Its toast shares the stage with the block question.
    const ApiError rejected(QStringLiteral("about:blank"), 422, ApiErrorCode::contentRejected,
                            QStringLiteral("rejected"));
    showErrorToast(_stages[5], QStringLiteral("Couldn't save the note"), &rejected);
}

} // namespace qb
