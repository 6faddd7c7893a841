#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QLabel>
#include <QTextDocument>

namespace qb {

class KeyboardFocus;

// "By continuing, you agree to our Terms of Service and Privacy Policy": rich text we compose (every
// inserted text escaped), whose two links open the site's pages in the browser and are reachable by
// keyboard. It never opens a link itself.
class AuthTermsLine : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* termsHref = "terms";
    static constexpr const char* privacyHref = "privacy";

    explicit AuthTermsLine(QWidget* parent = nullptr);

    // The two links, in reading order: assistive technology reads them as links of their own.
    static constexpr int linkCount = 2;
    QString linkText(int index) const;
    // The link the keyboard is on, or -1.
    int focusedLink() const;
    // Where the words of link `index` lie, one rectangle per line they take.
    QList<QRectF> linkWords(int index) const;
    // Where the keyboard's ring is drawn now: around each line's part of the focused link's words.
    QList<QRectF> outlineBoxes() const;
    void activateLink(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void compose();
    static void openLink(const QString& href);

    // The text laid out as the label lays it out: it tells where each link lies, and is what is painted.
    QTextDocument _laidOut;
    KeyboardFocus* _keyboard;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
