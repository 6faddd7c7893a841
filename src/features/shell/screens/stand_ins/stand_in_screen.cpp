/*
 * Fills a scrolling column with an empty state and numbered rows, all worded from one title
 * function. The constructor builds the column and sets the first texts. After that three scope
 * links keep it current: a theme change restyles the rows, a padding change resets the column's
 * margins and a language change rewrites the texts.
 */
#include "features/shell/screens/stand_ins/stand_in_screen.h"

#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/widgets/scroll/scroll_scaffold.h"
#include "core/widgets/states/empty_state.h"
#include "core/widgets/text_label.h"
#include "toolkit/scroll/scroll_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kRowHeight = 48;
constexpr int kSideMargin = 24;

} // namespace

StandInScreen::StandInScreen(Title title, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _column(nullptr),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) { applyTheme(theme); }),
      _padding(this, &ViewPaddingScope::paddingChanged,
               [this](ViewPaddingScope& scope) {
                   const QMarginsF padding = scope.padding();
                   // The padding sits inside the scrolled content, so rows can pass beneath it
                   // while the ends of the list stay clear; fractions are cut, 20.6 becoming 20.
                   _column->setContentsMargins(kSideMargin, int(padding.top()), kSideMargin, int(padding.bottom()));
               }),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { applyTexts(scope.localizations().language()); })
{
    auto* content = new QWidget;
    _column = new QVBoxLayout(content);
    _column->setSpacing(0);
    _column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    _empty = new EmptyState({});
    _column->addWidget(_empty);
    for (int row = 1; row <= rows; ++row) {
        QLabel* label = plainTextLabel(content);
        label->setFixedHeight(kRowHeight);
        _column->addWidget(label);
        _rows.append(label);
    }
    auto* view = new ScrollView;
    view->setContent(content);
    _scaffold = new ScrollScaffold({.body = view});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_scaffold);
    // Comes last because applyTexts() writes to _empty and _rows, which have to exist by then.
    applyTexts(AppLocalizationsScope::languageAt(this));
}

void StandInScreen::applyTexts(Language language)
{
    const QString title = _title(language);
    // The object name follows the title, so it changes with the language whenever the title does.
    setObjectName(title);
    _empty->setTitle(title);
    // Numbering starts at one: for the title "Mail" the labels read "Mail 1" to "Mail 24".
    for (int row = 0; row < _rows.size(); ++row)
        _rows[row]->setText(title + u' ' + QString::number(row + 1));
}

void StandInScreen::applyTheme(const ThemeScope& theme)
{
    const TextStyle& style = theme.theme()->extension<AppTextTones>().muted.bodyLarge;
    for (QLabel* label : std::as_const(_rows))
        applyTextStyle(label, style);
}

} // namespace qb
