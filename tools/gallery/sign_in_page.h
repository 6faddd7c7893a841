#pragma once

#include "gallery_frame.h"
#include "toolkit/brightness.h"

#include <QLocale>
#include <QWidget>
#include <memory>

class QTemporaryDir;
class QTextStream;

namespace qb {

class AuthScreen;
class AuthStateController;
class ProfileStateController;
struct Dependencies;

// A window of the page "sign-in": the sign-in screen in `language` under the caption band, over the mock
// environment's services in `services`, as the application shows it while nobody is signed in.
class SignInWindow : public QWidget {
    Q_OBJECT
public:
    SignInWindow(Brightness brightness, QLocale::Language language, QSize size, const QTemporaryDir& folder,
                 const QString& name, const std::shared_ptr<const Dependencies>& services);
    ~SignInWindow() override;

    AuthScreen& screen() const { return *_screen; }
    // Clicks the e-mail door, which unfolds the form.
    void openForm();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GalleryFrame _frame;
    std::shared_ptr<ProfileStateController> _profile;
    std::shared_ptr<AuthStateController> _auth;
    QWidget* _holder;
    AuthScreen* _screen;
};

// The page "sign-in": English light at rest, Russian dark at rest and English light with the e-mail form
// open. With a screenshot path it saves the sheet there and quits with `okCode`.
int showSignIn(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
