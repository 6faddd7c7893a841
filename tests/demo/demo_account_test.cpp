// The account page as a user works it: the page, the name editor with an error and then a saved name,
// a new photo picked through the desktop's file dialog and framed on the crop page (at first and zoomed
// in), uploaded and shown, moderation's marks, and signing out back to the sign-in page.
#include "core/widgets/tappable_area.h"
#include "core/widgets/window/window_caption_button.h"
#include "demo/demo_app.h"
#include "demo/demo_readable.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text_field.h"
#include "features/auth/screens/auth_screen.h"
#include "features/profile/screens/account/avatar_crop_page.h"
#include "features/profile/screens/account/edit_profile_content.h"
#include "features/profile/screens/account/edit_tile.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/settings_question.h"
#include "platform/photo_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qb::demo {
namespace {

struct AccountLook {
    DemoSettings settings;
    QString tab;
};

void PrintTo(const AccountLook& look, std::ostream* out)
{
    *out << lookName(look.settings);
}

AccountLook accountLook(MockScenario scenario, AppLocale language, ThemeMode theme)
{
    return {
        .settings = {.scenario = scenario, .language = language, .theme = theme, .density = AppDensity::comfortable},
        .tab = language == AppLocale::ru ? QStringLiteral("Профиль") : QStringLiteral("Profile")};
}

// A landscape photo with something to frame: a sky, a sun and a hill.
QByteArray landscape()
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(QColor(120, 170, 220));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 200, 80));
    painter.drawEllipse(QPointF(1000, 420), 170, 170);
    painter.setBrush(QColor(70, 130, 70));
    painter.drawEllipse(QPointF(700, 1300), 1000, 480);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// Opens the profile tab and its account page.
EditProfileContent* openAccount(DemoApp& app, const QString& tabName)
{
    const auto tab = [&] { return findControl(&app.window(), QAccessible::Button, tabName); };
    if (!app.idle([&] { return tab() != nullptr; }))
        return nullptr;
    click(tab());
    if (!app.idle([&] { return findShown<IdentityTile>(&app.window()) != nullptr; }))
        return nullptr;
    click(findShown<IdentityTile>(&app.window()));
    const auto content = [&] { return findShown<EditProfileContent>(&app.window()); };
    if (!app.idle([&] { return content() != nullptr; }))
        return nullptr;
    return content();
}

class DemoAccount : public ::testing::TestWithParam<AccountLook> {};

TEST_P(DemoAccount, EditsTheNameFramesAPhotoAndSignsOut)
{
    const AccountLook& look = GetParam();
    DemoApp app(look.settings);
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    EditProfileContent* account = openAccount(app, look.tab);
    ASSERT_NE(account, nullptr);
    app.shot(QStringLiteral("account"));
    expectReadable(&app.window(), "account");
    // Reached by Tab, the photo's ring goes round the photo, over it.
    ASSERT_TRUE(app.tabTo(account->photo()->avatarArea()));
    app.shot(QStringLiteral("account-photo-focus"));
    // Reached by Tab, Change photo's ring goes round its words with room to spare.
    ASSERT_TRUE(app.tabTo(account->photo()->changeAction()));
    app.shot(QStringLiteral("account-change-photo-focus"));

    // The name editor: one letter is too short, then a name that fits is saved.
    EditTile* name = account->nameTile();
    click(name->row());
    ASSERT_TRUE(app.idle([&] { return name->editing() && name->field(); }));
    QLineEdit* field = name->field()->editor();
    field->selectAll();
    typeText(field, QStringLiteral("A"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(app.idle([&] { return name->error().has_value(); }));
    app.shot(QStringLiteral("account-name-error"));
    expectReadable(&app.window(), "account with a name error");
    typeText(name->field()->editor(), QStringLiteral("nna K"));
    QTest::keyClick(name->field()->editor(), Qt::Key_Return);
    ASSERT_TRUE(app.idle([&] { return !name->editing(); }));
    app.shot(QStringLiteral("account-name-saved"));

    // A new photo, picked through the desktop's own file dialog: its path typed in and Return.
    QTemporaryDir files;
    const QString photoPath = files.filePath(QStringLiteral("landscape.jpg"));
    QFile photoFile(photoPath);
    ASSERT_TRUE(photoFile.open(QIODevice::WriteOnly) && photoFile.write(landscape()) > 0);
    photoFile.close();
    DesktopPhotoPicker desktopPicker;
    ServiceOverride<PhotoPicker> desktopPickerInstalled{desktopPicker};
    click(account->photo()->changeAction());
    const auto dialog = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
    ASSERT_TRUE(waitUntil([&] { return dialog() && dialog()->isVisible(); }));
    auto* fileName = dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(fileName, nullptr);
    fileName->setFocus();
    typeText(fileName, photoPath);
    app.shot(QStringLiteral("account-photo-dialog"), dialog());
    // The path's completions would take the Return.
    if (QCompleter* completer = fileName->completer(); completer && completer->popup()->isVisible())
        completer->popup()->hide();
    QTest::keyClick(fileName, Qt::Key_Return);

    // The crop page at first, then zoomed in by the wheel over the sun.
    const auto crop = [&] { return findShown<AvatarCropPage>(&app.window()); };
    ASSERT_TRUE(app.idle([&] { return crop() && crop()->view()->window(); }));
    app.shot(QStringLiteral("account-crop"));
    AvatarCropView* view = crop()->view();
    const QPointF sun = view->rect().center() + QPointF(60, -30);
    for (int notch = 0; notch < 4; ++notch) {
        QWheelEvent wheel(sun, view->mapToGlobal(sun), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
    }
    ASSERT_TRUE(app.idle([&] { return view->zoom() > 2; }));
    app.shot(QStringLiteral("account-crop-zoomed"));
    // The window's caption buttons are the page's own: the last stops of its Tab round, each ringed in sight.
    const QList<WindowCaptionButton*> caption = crop()->findChildren<WindowCaptionButton*>();
    ASSERT_FALSE(caption.isEmpty()) << "the crop page shows no caption buttons";
    ASSERT_TRUE(app.tabTo(caption.last()->tappable())) << "Tab never reached the caption's last button";
    EXPECT_TRUE(KeyboardFocus::shownOn(caption.last()->tappable())) << "no ring on the caption button";
    EXPECT_EQ(qsizetype(app.window().findChildren<WindowCaptionButton*>().size()), caption.size())
        << "a second set of caption buttons";
    app.shot(QStringLiteral("account-crop-caption-focus"));

    // Done: the new picture shows at once while the upload runs, then stays. The upload's answer is held
    // until the page has gone, however long that takes on a busy machine: the upload is then still under way.
    {
        const auto held = app.holdWaits();
        click(crop()->doneButton());
        ASSERT_TRUE(waitUntil([&] { return account->photoBusy() && !crop(); }));
        app.shot(QStringLiteral("account-uploading"));
    }
    ASSERT_TRUE(app.idle([&] { return !account->photoBusy(); }));
    app.shot(QStringLiteral("account-new-photo"));

    // Signing out asks first, then returns to the sign-in page.
    ConfirmTile* signOut = account->signOutTile();
    click(signOut->row());
    ASSERT_TRUE(app.idle([&] { return signOut->asking() && signOut->question()->primaryButton(); }));
    app.shot(QStringLiteral("account-sign-out"));
    click(signOut->question()->primaryButton());
    ASSERT_TRUE(app.idle([&] { return findShown<AuthScreen>(&app.window()) != nullptr; }));
    app.shot(QStringLiteral("account-signed-out"));
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoAccount,
                         ::testing::Values(accountLook(MockScenario::lived, AppLocale::en, ThemeMode::light),
                                           accountLook(MockScenario::lived, AppLocale::ru, ThemeMode::dark)),
                         [](const ::testing::TestParamInfo<AccountLook>& info) {
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

class DemoAccountModerated : public ::testing::TestWithParam<AccountLook> {};

TEST_P(DemoAccountModerated, ShowsWhatModerationRemoved)
{
    const AccountLook& look = GetParam();
    DemoApp app(look.settings);
    ASSERT_TRUE(app.start(QSize(1280, 800)));
    EditProfileContent* account = openAccount(app, look.tab);
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(app.idle([&] { return account->photo()->removedMark() != nullptr; }));
    app.shot(QStringLiteral("account-moderated"));
    expectReadable(&app.window(), "account with moderation marks");
}

INSTANTIATE_TEST_SUITE_P(Looks, DemoAccountModerated,
                         ::testing::Values(accountLook(MockScenario::moderated, AppLocale::en, ThemeMode::light),
                                           accountLook(MockScenario::moderated, AppLocale::ru, ThemeMode::dark)),
                         [](const ::testing::TestParamInfo<AccountLook>& info) {
                             return (toName(info.param.settings.language) + QLatin1Char('_') +
                                     toName(info.param.settings.theme))
                                 .toStdString();
                         });

} // namespace
} // namespace qb::demo
