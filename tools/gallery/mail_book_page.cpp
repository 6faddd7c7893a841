#include "mail_book_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/text_field_controller.h"
#include "features/mail/screens/mail_loaded_state.h"
#include "features/mail/screens/mail_panel.h"
#include "features/mail/screens/mail_search_field.h"
#include "features/mail/state/mail_state.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kBookPanelWidth = 460;

// Applied once in the panel, so its texts and metrics are the panel's.
void addBook(QVBoxLayout* column, const MailState& state, int height)
{
    auto* book = new MailLoadedState({.onOpen = [](const Correspondent&) {},
                                      .onSendTrack = [](const Correspondent&) {},
                                      .onInvite = [](std::optional<InviteDoor>) {},
                                      .onClearSearch = [] {},
                                      .onRefresh = []() -> QCoro::Task<> { co_return; }});
    book->setFixedHeight(height);
    column->addWidget(book);
    book->apply(state, std::nullopt);
}

} // namespace

MailBookPanel::MailBookPanel(Brightness brightness, QLocale::Language language, QWidget* parent)
    : QWidget(parent), _query(new TextFieldController)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    GalleryStage::kitScope(this, *theme);
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(language)));
    new ViewPaddingScope(this, QMarginsF());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    setPalette(palette);
    setFixedWidth(kBookPanelWidth);

    MockWorld world(MockScenario::lived);
    const CorrespondentsResponse lived = world.correspondents();
    const MailState book{.stateType = StateType::success, .self = lived.self, .friends = lived.friends};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(GalleryStage::caption(QStringLiteral("Panel: with friends, without")));
    auto* panels = new QHBoxLayout;
    auto* wide = new MailPanel(
        QStringLiteral("gallery-search-wide"), [] {}, [] {});
    wide->setHasFriends(true);
    panels->addWidget(wide);
    panels->addSpacing(16);
    panels->addWidget(new MailPanel(
        QStringLiteral("gallery-search-alone"), [] {}, [] {}));
    panels->addStretch();
    column->addLayout(panels);

    column->addWidget(GalleryStage::caption(QStringLiteral("Search field with a query")));
    _query->setText(QStringLiteral("No"));
    auto* field = new MailSearchField(
        _query, [](const QString&) {}, [] {}, [] {});
    field->setFixedHeight(48);
    column->addWidget(field);

    column->addWidget(GalleryStage::caption(QStringLiteral("Loaded book")));
    addBook(column, book, 420);
    column->addWidget(GalleryStage::caption(QStringLiteral("Nobody found")));
    MailState nobody = book;
    nobody.query = QStringLiteral("zzqx");
    addBook(column, nobody, 260);
    column->addWidget(GalleryStage::caption(QStringLiteral("Empty book")));
    addBook(column, MailState{.stateType = StateType::success, .self = lived.self, .friends = {}}, 520);
    column->addStretch();
    new OverlayHost(this);
}

MailBookPanel::~MailBookPanel()
{
    // The field holds the controller to the end.
    for (MailSearchField* field : findChildren<MailSearchField*>())
        delete field;
    delete _query;
}

int showMailBook(QTextStream& out, const QString& screenshot, int okCode)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay mail book"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(new MailBookPanel(Brightness::light, QLocale::English), 0, 0);
    grid->addWidget(new MailBookPanel(Brightness::dark, QLocale::Russian), 0, 1);
    window.resize(grid->sizeHint());
    return showPage(window, screenshot, out, okCode, 600);
}

} // namespace qb
