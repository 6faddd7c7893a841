#pragma once

#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/lucide_glyphs.h"
#include "toolkit/scope.h"

namespace qb {

class KitIcon;
class WaveformLoader;

// The sent stage's outline "Block <name>" button: the block glyph in the error colour before the label
// in the destructive text. While busy it shows the 16 px loader in the glyph's place and ignores presses.
class BlockButton : public KitButton {
    Q_OBJECT
public:
    static constexpr char32_t blockGlyph = LucideGlyph::ban;

    BlockButton(const QString& label, std::function<void()> onBlock, QWidget* parent = nullptr);

    bool isBusy() const { return _busy; }
    void setBusy(bool busy);

    void activate() override;
    void accessibleState(QAccessible::State& state) const override;

private:
    std::function<void()> _onBlock;
    bool _busy = false;
    KitIcon* _icon;
    WaveformLoader* _loader;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
