#include "sheets_page.h"

#include "core/app/config/app_config.h"
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/report_target.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/errors/api_error.h"
#include "core/widgets/moderation/confirm_block.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/moderation/report_sheet.h"
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/toaster.h"
#include "gallery_stage.h"
#include "toolkit/overlay_host.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr QSize kStage(640, 440);
const QRectF kHinge(250, 0, 10, kStage.height());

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

QWidget* plainContent()
{
    return sheetBody(
        false, new SheetCardHeader(QStringLiteral("Beside the hinge"), QStringLiteral("Centred right of it."), false),
        {QStringLiteral("The hinge's right edge lies at 260 px; 380 px remain beside it.")});
}

template <class T> void openSheet(QWidget* from, std::function<QWidget*()> content)
{
    std::function<QWidget*(std::function<void(T)>)> build = [content](std::function<void(T)>) { return content(); };
    spawnDetached([](QCoro::Task<std::optional<T>> sheet) -> QCoro::Task<> { co_await std::move(sheet); }(
                                                              showAppSheet<T>(from, std::move(build))),
                  QStringLiteral("gallery sheet"));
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
    grid->addWidget(stage(QStringLiteral("Report sheet: reasons, over a dimmed page")), 1, 0);
    grid->addWidget(stage(QStringLiteral("Scrollable sheet with a back header")), 1, 1);
    QWidget* hinged = stage(QStringLiteral("A sheet beside a scripted hinge"));
    auto* hinge = new QWidget(hinged);
    hinge->setGeometry(kHinge.toRect());
    hinge->setAutoFillBackground(true);
    QPalette palette = hinge->palette();
    palette.setColor(QPalette::Window, Qt::black);
    hinge->setPalette(palette);
    grid->addWidget(hinged, 1, 2);
    grid->addWidget(stage(QStringLiteral("The block question and an error toast for rejected text")), 2, 0);
    QWidget* notes = stage(QStringLiteral("Removed notes: as the recipient sees one, as its author does"));
    auto* column = static_cast<QVBoxLayout*>(notes->layout());
    column->insertWidget(1, new RemovedNote(ModerationRule::spam, false));
    column->insertSpacing(2, 16);
    column->insertWidget(3, new RemovedNote(ModerationRule::harassment, true));
    grid->addWidget(notes, 2, 1);
}

QWidget* SheetsPanel::stage(const QString& caption)
{
    auto* frame = new QWidget;
    frame->setFixedSize(kStage);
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
    openSheet<bool>(_stages[1], scrollingContent);
    openSheet<bool>(_stages[2], plainContent);
    if (auto* sheet = qobject_cast<AppSheetFrame*>(OverlayHost::maybeOf(_stages[2])->entries().last()))
        sheet->setHinge(kHinge);
    spawnDetached([](QCoro::Task<bool> answer) -> QCoro::Task<> { co_await std::move(answer); }(
                                                   confirmBlock(_stages[3], QStringLiteral("Ada Lovelace"))),
                  QStringLiteral("gallery block question"));
    const ApiError rejected(QStringLiteral("about:blank"), 422, ApiErrorCode::contentRejected,
                            QStringLiteral("rejected"));
    showErrorToast(_stages[3], QStringLiteral("Couldn't save the note"), &rejected);
}

} // namespace qb
