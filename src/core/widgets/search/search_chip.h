#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/search/search_operator.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;

namespace qb {

class KitIcon;
class KitPopoverController;
class KitPopoverMenu;
class KitTextField;
class TappableArea;

// What both chips of the bar share: the 28 px box on the surface-container shape, the muted prefix, and
// the remove button at the end. The chip owns its value's controller.
class SearchChip : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 28;

    TextFieldController* controller() const { return _controller; }
    TappableArea* removeButton() const { return _remove; }

protected:
    // The remove button does nothing until the bar gives it its action.
    SearchChip(SearchOperator op, QWidget* parent);
    // Puts the chip's own views between the prefix and the remove button.
    void addBody(QWidget* body, int gapBefore);
    // Applies the theme (and the texts) while the chip sits under one.
    virtual void applyTheme(const ThemeScope& scope);
    const ThemeScope* themeScope() const { return _theme.get(); }
    void paintEvent(QPaintEvent* event) override;

private:
    TextFieldController* _controller;
    QHBoxLayout* _row;
    QLabel* _prefix;
    KitIcon* _cross;
    TappableArea* _remove;
    ScopeLink<ThemeScope> _theme;
};

// A chip whose value is typed; every edit is reported.
class EditableSearchChip : public SearchChip {
    Q_OBJECT
public:
    EditableSearchChip(SearchOperator op, std::function<void()> onEdit, QWidget* parent = nullptr);

    KitTextField* field() const { return _field; }

private:
    KitTextField* _field;
};

// A chip whose value is chosen from the operator's options in a popover menu below its button.
class OptionSearchChip : public SearchChip {
    Q_OBJECT
public:
    OptionSearchChip(SearchOperator op, QList<SearchOperatorOption> options, std::function<void()> onChoose,
                     QWidget* parent = nullptr);

    TappableArea* menuButton() const { return _button; }
    KitPopoverController* menuController() const { return _menuController; }
    KitPopoverMenu* menu() const { return _menu; }

protected:
    void applyTheme(const ThemeScope& scope) override;
    void changeEvent(QEvent* event) override;

private:
    const SearchOperatorOption* current() const;
    void toggleMenu();
    void refresh();

    QList<SearchOperatorOption> _options;
    std::function<void()> _onChoose;
    KitIcon* _icon;
    QLabel* _label;
    KitIcon* _chevron;
    TappableArea* _button;
    KitPopoverController* _menuController;
    KitPopoverMenu* _menu = nullptr;
};

} // namespace qb
