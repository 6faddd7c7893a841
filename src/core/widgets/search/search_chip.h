#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/search/search_operator.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QSpacerItem;

namespace qb {

class KitIcon;
class KitPopoverController;
class KitPopoverMenu;
class KitTextField;
class SearchTapArea;

// What both chips of the bar share: the 28 px box on the surface-container shape, the muted prefix, and
// the remove button at the end. The chip owns its value's controller. Its texts follow the language in
// effect, its colours the theme.
class SearchChip : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 28;

    TextFieldController* controller() const { return _controller; }
    SearchOperator op() const { return _op; }
    SearchTapArea* removeButton() const { return _remove; }

protected:
    // The remove button does nothing until the bar gives it its action.
    SearchChip(SearchOperator op, QWidget* parent);
    // Puts the chip's own views between the prefix and the remove button.
    void addBody(QWidget* body, int gapBefore);
    // Applies the theme while the chip sits under one.
    virtual void applyTheme(const ThemeScope& scope);
    virtual void applyTexts(Language language);
    // Applies both again, after the chip's value changed.
    void refresh();
    void paintEvent(QPaintEvent* event) override;

private:
    Language language() const;

    SearchOperator _op;
    TextFieldController* _controller;
    QHBoxLayout* _row;
    QLabel* _prefix;
    KitIcon* _cross;
    SearchTapArea* _remove;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _localizations;
};

// A chip whose value is typed; every edit is reported.
class EditableSearchChip : public SearchChip {
    Q_OBJECT
public:
    EditableSearchChip(SearchOperator op, std::function<void()> onEdit, QWidget* parent = nullptr);

    KitTextField* field() const { return _field; }

protected:
    void applyTheme(const ThemeScope& scope) override;

private:
    KitTextField* _field;
};

// A chip whose value is chosen from the operator's options in a popover menu below its button.
class OptionSearchChip : public SearchChip {
    Q_OBJECT
public:
    OptionSearchChip(SearchOperator op, QList<SearchOperatorOption> options, std::function<void()> onChoose,
                     QWidget* parent = nullptr);

    // The same values under other labels; the chosen value stays.
    void setOptions(QList<SearchOperatorOption> options);

    SearchTapArea* menuButton() const { return _button; }
    QLabel* label() const { return _label; }
    KitPopoverController* menuController() const { return _menuController; }
    KitPopoverMenu* menu() const { return _menu; }

protected:
    void applyTheme(const ThemeScope& scope) override;
    void applyTexts(Language language) override;

private:
    const SearchOperatorOption* current() const;
    void toggleMenu();

    QList<SearchOperatorOption> _options;
    std::function<void()> _onChoose;
    KitIcon* _icon;
    // The room after the icon, gone with it.
    QSpacerItem* _iconGap;
    QLabel* _label;
    KitIcon* _chevron;
    SearchTapArea* _button;
    KitPopoverController* _menuController;
    KitPopoverMenu* _menu = nullptr;
};

} // namespace qb
