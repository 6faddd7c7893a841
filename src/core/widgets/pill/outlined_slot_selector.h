#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace qb {

class InkPillSelector;

// Equal slots with the pill under the chosen one, in an outline of radius 24, a tap zone high. The
// selector's slots are the buttons the keyboard and assistive technology reach; a new language relabels
// them in place. Choosing a slot only asks: the owner answers with setSelected. Disabled, it ignores
// every input.
class OutlinedSlotSelector : public QWidget {
    Q_OBJECT
public:
    using Label = std::function<QString(int slot, Language language)>;

    OutlinedSlotSelector(int slots, Label label, std::function<void(int)> onSelect, QWidget* parent = nullptr);

    void setSelected(int index, Language language);
    int selected() const { return _selected; }
    // The button of slot `index`.
    QWidget* slotButton(int index) const;
    InkPillSelector* selector() const { return _pill; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void configure();
    void relabel();
    void styleSlot(QLabel* label, int slot, bool active);

    int _slots;
    Label _label;
    std::function<void(int)> _onSelect;
    int _selected = 0;
    Language _language = Language::en;
    InkPillSelector* _pill;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
