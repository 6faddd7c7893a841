#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace qb {

// What a caption button shows: one icon glyph in the on-surface colour, centred, on a disc when it has
// one. Without a diameter it fills whatever room it gets.
class WindowButtonFace : public QWidget {
    Q_OBJECT
public:
    explicit WindowButtonFace(QWidget* parent = nullptr);

    char32_t glyph() const { return _glyph; }
    std::optional<QColor> disc() const { return _disc; }

    void setGlyph(char32_t glyph, qreal size);
    // A disc of this diameter and colour behind the glyph (circle buttons), or none (caption tiles).
    void setDisc(std::optional<qreal> diameter, std::optional<QColor> color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char32_t _glyph = 0;
    qreal _glyphSize = 16;
    std::optional<qreal> _diameter;
    std::optional<QColor> _disc;
};

} // namespace qb
