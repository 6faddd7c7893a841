#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/platform.h"
#include "core/widgets/music_card/media_sizes.h"

#include <QWidget>

namespace qb {

class HeldImage;
class KitIcon;

// A platform's round badge: its brand colour tinted over the lowest surface with a washed border, and
// its logo (0.64 of the side, contain fit, clipped to the size's radius) or the music note.
class PlatformLogo : public QWidget {
    Q_OBJECT
public:
    explicit PlatformLogo(Platform platform, PlatformLogoSize size = PlatformLogoSize::row, QWidget* parent = nullptr);

    const Platform& platform() const { return _platform; }
    HeldImage* logo() const { return _logo; }
    KitIcon* fallback() const { return _fallback; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    Platform _platform;
    PlatformLogoSize _size;
    KitIcon* _fallback;
    HeldImage* _logo;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
