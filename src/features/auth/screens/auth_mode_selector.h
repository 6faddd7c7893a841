#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"

#include <QWidget>
#include <functional>

namespace qb {

class InkPillSelector;
class TappableArea;

// "Sign in" or "Sign up": two equal slots with the pill under the chosen one, in an outline of radius
// 24, a tap zone high. Each slot is a button of its own for the keyboard, announced as selected when it
// is the mode's. Disabled, it ignores every input.
class AuthModeSelector : public QWidget {
    Q_OBJECT
public:
    explicit AuthModeSelector(std::function<void(int)> onSelect, QWidget* parent = nullptr);

    void setSelected(int index, Language language);
    int selected() const { return _selected; }
    TappableArea* slotButton(int index) const;
    InkPillSelector* selector() const { return _pill; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    std::function<void(int)> _onSelect;
    int _selected = 0;
    Language _language = Language::en;
    InkPillSelector* _pill;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
