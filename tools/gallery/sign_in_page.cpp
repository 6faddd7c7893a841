#include "sign_in_page.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/di/dependencies.h"
#include "core/utils/controllers/make_controller.h"
#include "features/auth/scope/auth_scope.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/state/auth_state_controller.h"
#include "features/profile/state/profile_state_controller.h"
#include "gallery_mock_services.h"
#include "gallery_stage.h"
#include "gallery_window.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qb {

namespace {

const WindowZone kSignInCaption{
    .trailing =
        WindowZoneEdge{.width = 138, .buttons = {WindowButton::minimize, WindowButton::maximize, WindowButton::close}}};

const QSize kSignInSize(760, 760);

} // namespace

SignInWindow::SignInWindow(Brightness brightness, QLocale::Language language, QSize size, const QTemporaryDir& folder,
                           const QString& name, const std::shared_ptr<const Dependencies>& services)
    : _frame(this, brightness, AppDensity::comfortable, kSignInCaption, size.width(),
             folder.filePath(name + QStringLiteral(".ini"))),
      _profile(makeController<ProfileStateController>(services->api())),
      _auth(AuthStateController::make(services->api(), services->authGateway(), _profile, services->tokenStorage(),
                                      services->localTraces(), services->localStorage())),
      _holder(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Quillbay sign-in"));
    // The frame speaks English; the holder speaks the window's own language.
    new AppLocalizationsScope(_holder, lookupAppLocalizations(QLocale(language)));
    new AuthScope(_holder, _auth);
    auto* column = new QVBoxLayout(_holder);
    column->setContentsMargins(0, 0, 0, 0);
    _screen = new AuthScreen;
    column->addWidget(_screen);
    new OverlayHost(this);
    resize(size);
}

SignInWindow::~SignInWindow()
{
    // The screen and its scopes go before the controllers they follow.
    delete _holder;
}

void SignInWindow::openForm()
{
    QWidget* door = _screen->emailButton();
    const QPointF centre(door->width() / 2.0, door->height() / 2.0);
    GalleryStage::mouse(door, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    GalleryStage::mouse(door, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

void SignInWindow::resizeEvent(QResizeEvent*)
{
    _frame.followWidth();
    _holder->setGeometry(rect());
}

int showSignIn(QTextStream& out, const QString& screenshot, int okCode)
{
    QTemporaryDir folder;
    const std::shared_ptr<const Dependencies> services = mockServices(folder);
    const QList<SignInWindow*> windows{
        new SignInWindow(Brightness::light, QLocale::English, kSignInSize, folder, QStringLiteral("light"), services),
        new SignInWindow(Brightness::dark, QLocale::Russian, kSignInSize, folder, QStringLiteral("dark"), services),
        new SignInWindow(Brightness::light, QLocale::English, kSignInSize, folder, QStringLiteral("form"), services)};
    for (SignInWindow* window : windows)
        window->show();
    QPixmap sheet(kSignInSize.width() * int(windows.size()), kSignInSize.height());
    sheet.fill(Qt::black);
    // The form has unfolded and the doors have faded by then.
    QVariantAnimation stage;
    stage.setDuration(900);
    stage.setStartValue(0);
    stage.setEndValue(900);
    QObject::connect(&stage, &QVariantAnimation::finished, &stage, [&] {
        QPainter painter(&sheet);
        for (int index = 0; index < windows.size(); ++index)
            painter.drawPixmap(index * kSignInSize.width(), 0, windows[index]->grab());
        painter.end();
        if (!screenshot.isEmpty())
            saveShot(sheet, screenshot, out, okCode);
    });
    QTimer::singleShot(0, windows.last(), [&] {
        windows.last()->openForm();
        stage.start();
    });
    const int code = QApplication::exec();
    qDeleteAll(windows);
    return code;
}

} // namespace qb
