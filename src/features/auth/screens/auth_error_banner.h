#pragma once

#include "core/app/theme/theme_scope.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace qb {

class AuthUnfold;
class KitIcon;

// One sign-in error sentence above the doors: an alert icon and the wrapping message in the error
// colour, on the error's tint with a faint error border, in a superellipse of radius 8.
class AuthErrorBanner : public QWidget {
    Q_OBJECT
public:
    explicit AuthErrorBanner(const QString& message, QWidget* parent = nullptr);

    QString message() const;

    // The unfold the banner lives in, 16 px of space below it.
    static AuthUnfold* makeSwitcher(QWidget* parent = nullptr);
    // Shows `text` in `unfold`: a changed text folds the old banner away and unfolds the new one; none
    // folds it away.
    static void switcher(AuthUnfold& unfold, const std::optional<QString>& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KitIcon* _icon;
    QLabel* _text;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<ThemeScope> _labelTheme;
};

} // namespace qb
