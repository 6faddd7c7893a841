#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>

namespace qb {

class KitText;

// A letter's note as a quote: the text (plain, as its author wrote it) in the body-medium style, 12 px
// in from a 3 px rule at its start. Its lines are laid out once per width, not at every paint and measure
// of the long lists it sits in.
class NoteQuote : public QWidget {
    Q_OBJECT
public:
    static constexpr int rule = 3;
    static constexpr int inset = 12;

    explicit NoteQuote(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    KitText* text() const { return _text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KitText* _text;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
