#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <optional>

namespace qb {

// A stock line editor whose hint may have a font and colour of its own: the stock one draws it in the
// text's font. With a hint look set, the stock hint is kept (for size and assistive technology) but
// drawn transparent, and this one is drawn where the text would start.
class HintedLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void setHintLook(std::optional<std::pair<QFont, QColor>> look);
    const std::optional<std::pair<QFont, QColor>>& hintLook() const { return _look; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void hideStockHint();

    std::optional<std::pair<QFont, QColor>> _look;
};

} // namespace qb
