#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace qb {

class KitIcon;
class KitTooltip;
class MorphPieceChannel;
class MorphSkin;
class SkinTapTarget;
class Tug;

// The round floating icon button: one skin piece of a tap zone square holding the glyph, tinted while the
// pointer lights it and pulled by a tug. Without a tap action it shows its glyph and ignores taps and keys.
class SkinGlyphButton : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    SkinGlyphButton(char32_t icon, QString label, Action onTap = {}, QWidget* parent = nullptr);
    ~SkinGlyphButton() override;

    void setOnTap(Action onTap);
    // The tooltip and the accessible name follow the label.
    void setLabel(const QString& label);
    const QString& label() const;

    SkinTapTarget& target() const { return *_target; }
    MorphSkin& skin() const { return *_skin; }
    // Shared by the piece and the tug for the button's lifetime.
    const std::shared_ptr<MorphPieceChannel>& channel() const { return _channel; }
    bool isLit() const { return _lit; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal side() const;
    void applyTheme();
    void applyPiece();

    std::shared_ptr<MorphPieceChannel> _channel;
    bool _lit = false;
    MorphSkin* _skin;
    KitIcon* _glyph;
    SkinTapTarget* _target;
    KitTooltip* _tooltip;
    Tug* _tug;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppDensityScope> _density;
};

} // namespace qb
