#pragma once

#include "core/app/theme/theme_scope.h"

#include <QWidget>

class QLabel;

namespace qb {

// A letter's note as a quote: the text (plain, as its author wrote it) in the body-medium style, 12 px
// in from a 3 px rule at its start.
class NoteQuote : public QWidget {
    Q_OBJECT
public:
    static constexpr int rule = 3;
    static constexpr int inset = 12;

    explicit NoteQuote(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QLabel* label() const { return _label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QLabel* _label;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
