#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/data/models/vibe.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace qb {

class VibeIcon;

// The small label beside a letter with a vibe: its 16 px glyph, 6 px, and its word in capitals, the word
// shrinking first when space runs short. Without a vibe it takes no space at all.
class VibeMark : public QWidget {
    Q_OBJECT
public:
    static constexpr int iconSize = 16;
    static constexpr int spacing = 6;

    explicit VibeMark(std::optional<Vibe> vibe, std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    void setVibe(std::optional<Vibe> vibe);
    // The background the glyph sits on; none is the scheme's surface.
    void setColor(std::optional<QColor> color);
    QLabel* wordLabel() const { return _word; }
    VibeIcon* icon() const { return _icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    std::optional<Vibe> _vibe;
    VibeIcon* _icon;
    QLabel* _word;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
