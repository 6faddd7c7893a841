#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "toolkit/view_padding_scope.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace qb {

class EmptyState;
class ScrollScaffold;

// A page nobody registered: a scrolling list under an empty state named after it, clear of the view
// padding, relabelled in the language in effect.
class StandInScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int rows = 24;

    using Title = std::function<QString(Language)>;

    explicit StandInScreen(Title title, QWidget* parent = nullptr);

    ScrollScaffold& scaffold() const { return *_scaffold; }

private:
    void applyTheme(const ThemeScope& theme);
    void applyTexts(Language language);

    Title _title;
    EmptyState* _empty;
    ScrollScaffold* _scaffold;
    QVBoxLayout* _column;
    QList<QLabel*> _rows;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<ViewPaddingScope> _padding;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
