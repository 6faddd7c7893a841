#include "invites_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/di/dependencies.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "desktop_kit/kit_text_field.h"
#include "features/invites/scope/invites_scope.h"
#include "features/invites/screens/invite_create_card.h"
#include "features/invites/screens/invite_limit_dial.h"
#include "features/invites/screens/invite_link_card.h"
#include "features/invites/screens/invite_links_card.h"
#include "features/invites/screens/invites_home_card.h"
#include "gallery_mock_services.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"
#include "toolkit/view_padding_scope.h"
#include "json/app_exception.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kCardWidth = 380;
constexpr qreal kCardInset = 24;
// How far the held drag has pulled the wheel: between the second and the third number.
constexpr qreal kDragPull = 70;
// The cards have grown to their content and the tapped field has come up.
constexpr int kSettleMs = 800;

// `content` on a sheet's card, padded as the invites sheets pad it.
QWidget* onSheetCard(QWidget* content)
{
    auto* card = new AppSheetCard;
    card->setContent(new AppSheetBody(false, QMarginsF(kCardInset, kCardInset, kCardInset, kCardInset), content));
    card->setFixedWidth(kCardWidth);
    return card;
}

QVBoxLayout* cardColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

void addCard(QVBoxLayout* column, const char* caption, QWidget* content)
{
    column->addWidget(GalleryStage::caption(QString::fromLatin1(caption)));
    column->addWidget(onSheetCard(content));
    column->addSpacing(8);
}

// An invite that carries a letter, as the answer to sending a track to a new person holds it; its link
// is that of `listed`, so it looks like the back end's.
PendingInvite letterInvite(const PendingInvite& listed, Language language)
{
    Track track;
    track.id = QStringLiteral("gallery-night-drive");
    track.status = MediaStatus::ready;
    track.name = QStringLiteral("Night Drive");
    track.artistName = QStringLiteral("Juniper Vale");
    PendingInvite invite = listed;
    invite.id = QStringLiteral("gallery-letter");
    invite.label = language == Language::ru ? QStringLiteral("для Миши") : QStringLiteral("for Misha");
    invite.usageLimit = 5;
    invite.used = 2;
    invite.letter = InviteLetter{.track = track};
    return invite;
}

void tapMiddle(InviteLimitDial* dial)
{
    const QPointF centre(dial->width() / 2.0, dial->height() / 2.0);
    GalleryStage::mouse(dial, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    GalleryStage::mouse(dial, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

// Pulls the wheel to the left and keeps holding it.
void holdDragged(InviteLimitDial* dial)
{
    const QPointF centre(dial->width() / 2.0, dial->height() / 2.0);
    GalleryStage::mouse(dial, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    for (qreal pulled : {10.0, kDragPull / 2, kDragPull})
        GalleryStage::mouse(dial, QEvent::MouseMove, centre - QPointF(pulled, 0), Qt::LeftButton);
}

// Two invites made through the first panel's scope, then every panel's scope refreshed and scripted.
QCoro::Task<> stage(QList<QPointer<InvitesPanel>> panels, std::function<void()> then)
{
    try {
        InvitesScope& first = InvitesScope::scopeControllerOf(panels.first());
        QCoro::Task<std::optional<PendingInvite>> limited = first.createInvite(5);
        co_await std::move(limited);
        QCoro::Task<std::optional<PendingInvite>> open = first.createInvite(std::nullopt);
        co_await std::move(open);
        for (const QPointer<InvitesPanel>& panel : panels) {
            QCoro::Task<> refreshing = InvitesScope::scopeControllerOf(panel).refresh();
            co_await std::move(refreshing);
        }
    } catch (const AppException& error) {
        qWarning("invites page: the mock back end failed: %s", error.what());
    }
    for (const QPointer<InvitesPanel>& panel : panels) {
        if (!panel)
            co_return;
        const QList<PendingInvite>& listed = InvitesScope::stateOf(panel).invites;
        panel->script(letterInvite(listed.isEmpty() ? PendingInvite{} : listed.first(),
                                   AppLocalizationsScope::languageAt(panel)));
    }
    then();
}

} // namespace

InvitesPanel::InvitesPanel(Brightness brightness, QLocale::Language language, std::shared_ptr<LarkMoorAPI> api,
                           QWidget* parent)
    : QWidget(parent), _inviteColumn(nullptr), _editing(nullptr), _dragged(nullptr)
{
    const auto theme = AppTheme::of(brightness, visualDensityOf(AppDensity::comfortable));
    new ThemeScope(this, theme);
    new AppDensityScope(this, AppDensity::comfortable);
    GalleryStage::kitScope(this, *theme);
    new AppLocalizationsScope(this, lookupAppLocalizations(QLocale(language)));
    new ViewPaddingScope(this, QMarginsF());
    new InvitesScope(this, std::move(api));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme->colorScheme.surface);
    setPalette(palette);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    QVBoxLayout* left = cardColumn();
    addCard(left, "Home: create, accept, the list with its count", new InvitesHomeCard([] {}));
    addCard(left, "Create, the dial at rest on 1", new InviteCreateCard);
    auto* editing = new InviteCreateCard;
    _editing = editing->dial();
    addCard(left, "Create, a tap in the middle opened the number field", editing);
    left->addStretch();
    row->addLayout(left);

    QVBoxLayout* right = cardColumn();
    auto* dragged = new InviteCreateCard;
    _dragged = dragged->dial();
    addCard(right, "Create, the dial held mid-drag", dragged);
    addCard(right, "List: a limited and an unlimited invite", new InviteLinksCard);
    _inviteColumn = new QWidget;
    auto* invite = new QVBoxLayout(_inviteColumn);
    invite->setContentsMargins(0, 0, 0, 0);
    invite->setSpacing(0);
    right->addWidget(_inviteColumn);
    right->addStretch();
    row->addLayout(right);
    new OverlayHost(this);
}

void InvitesPanel::script(const PendingInvite& invite)
{
    auto* column = static_cast<QVBoxLayout*>(_inviteColumn->layout());
    column->setSpacing(8);
    column->addWidget(GalleryStage::caption(QStringLiteral("One invite carrying a letter, used 2 of 5")));
    column->addWidget(onSheetCard(new InviteLinkCard(invite, [] {})));
    tapMiddle(_editing);
    holdDragged(_dragged);
}

QPixmap InvitesPanel::shot()
{
    // The field shows its selection and caret only while it holds the one real focus.
    if (_editing->isEditing())
        _editing->editor()->editor()->setFocus(Qt::OtherFocusReason);
    return grab();
}

int showInvites(QTextStream& out, const QString& screenshot, int okCode)
{
    QTemporaryDir folder;
    const std::shared_ptr<LarkMoorAPI> api = mockServices(folder)->api();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay invites"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QList<InvitesPanel*> panels{new InvitesPanel(Brightness::light, QLocale::English, api),
                                      new InvitesPanel(Brightness::dark, QLocale::Russian, api)};
    grid->addWidget(panels[0], 0, 0);
    grid->addWidget(panels[1], 0, 1);
    window.show();

    // The cards follow their grown content over a while; then each panel takes its full size, which the
    // screen may not hold, and is drawn whole.
    const auto save = [&] {
        QTimer::singleShot(kSettleMs, &window, [&] {
            // A card outside a sheet frame is not told that its body grew.
            for (AppSheetCard* card : window.findChildren<AppSheetCard*>())
                card->updateGeometry();
            QSize whole;
            for (InvitesPanel* panel : panels) {
                panel->layout()->activate();
                panel->resize(panel->sizeHint());
                whole = QSize(whole.width() + panel->width(), std::max(whole.height(), panel->height()));
            }
            for (InvitesPanel* panel : panels)
                panel->resize(panel->width(), whole.height());
            QPixmap sheet(whole * window.devicePixelRatio());
            sheet.setDevicePixelRatio(window.devicePixelRatio());
            QPainter painter(&sheet);
            int left = 0;
            for (InvitesPanel* panel : panels) {
                painter.drawPixmap(left, 0, panel->shot());
                left += panel->width();
            }
            painter.end();
            if (!screenshot.isEmpty())
                saveShot(sheet, screenshot, out, okCode);
        });
    };
    QTimer::singleShot(0, &window, [&] {
        window.resize(grid->sizeHint());
        spawnDetached(stage({panels[0], panels[1]}, save), QStringLiteral("invites page"));
    });
    return QApplication::exec();
}

} // namespace qb
