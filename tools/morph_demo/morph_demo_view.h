#pragma once

#include <QWidget>
#include <memory>

namespace qb {

class MorphPieceChannel;
class MorphSkin;

// Two 40 × 40 pieces of radius 16 on one liquid skin under the light application theme (the "ink"
// style: k 10), at cell 3 as the glyph and mail controls use it. The gap between them moves through the
// pieces' channels, as gestures move live pieces.
class MorphDemoView : public QWidget {
    Q_OBJECT
public:
    explicit MorphDemoView(QWidget* parent = nullptr);

    void setGap(double gap);
    // Lays a tint over the first piece, as a lit control shows it.
    void setLit(bool lit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPieces();

    MorphSkin* _skin;
    std::shared_ptr<MorphPieceChannel> _left;
    std::shared_ptr<MorphPieceChannel> _right;
    QWidget* _leftContent;
    QWidget* _rightContent;
    bool _lit = false;
};

} // namespace qb
