#pragma once

#include <QWidget>

namespace qb {

class MorphPillHost;
class SkinGlyphButton;
class MorphSkin;
class Tug;

// Glyph buttons in their states, and the gesture physics on their own: a round piece with a tug beside a
// capsule of the same skin, and a bare three-slot track whose plain capsule pill a pill host moves.
// `script` plays what the screenshot shows: one button hovered and one focused from the keyboard, one piece
// held and pulled, one pulled and let go, and the pill held mid-drag.
class GesturesPage : public QWidget {
    Q_OBJECT
public:
    explicit GesturesPage(QWidget* parent = nullptr);

    // Needs the page shown: a tug grabs only while it is.
    void script();

    QSize sizeHint() const override { return {560, 420}; }

private:
    QList<SkinGlyphButton*> _glyphButtons;
};

// A round tugged piece beside a capsule, in one skin.
class TugPair : public QWidget {
    Q_OBJECT
public:
    explicit TugPair(QWidget* parent = nullptr);

    // A primary press on the round piece and a move by `pull`; the release too when `release`.
    void pullBy(QPointF pull, bool release);

    QSize sizeHint() const override { return {300, 120}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MorphSkin* _skin;
    Tug* _tug;
};

// Three equal slots and the pill the host moves, painted as a plain capsule.
class PillTrack : public QWidget {
    Q_OBJECT
public:
    explicit PillTrack(QWidget* parent = nullptr);

    MorphPillHost& host() const { return *_host; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double trackX(const QMouseEvent& event) const;

    MorphPillHost* _host;
};

} // namespace qb
