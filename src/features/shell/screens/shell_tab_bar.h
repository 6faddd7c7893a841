#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/bottom_bar/scope/bottom_bar_scope.h"
#include "features/shell/screens/shell_feeds.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace qb {

class InkPillSelector;
class KitIcon;
class MorphPieceChannel;
class MorphSkin;
class ShellTabCell;
class SkinTapTarget;
class Tug;

// The floating tab bar: one liquid skin of two pieces, a capsule holding the pill selector over the three
// tabs and, 12 px beside it, the round compose button, which leans after a drag and flows into the capsule.
// The pair is centred in the bar's width and the capsule is at most 340 wide.
class ShellTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 56;
    static constexpr qreal composeSize = 56;
    static constexpr qreal spacing = 12;
    static constexpr qreal maxCapsule = 340;

    // Where the pieces go in a bar `width` wide.
    struct Geometry {
        qreal capsule = 0;
        qreal group = 0;
        qreal left = 0;

        static Geometry of(qreal width);
        bool operator==(const Geometry&) const = default;
    };

    explicit ShellTabBar(std::function<void()> compose, QWidget* parent = nullptr);
    ~ShellTabBar() override;

    MorphSkin& skin() const { return *_skin; }
    InkPillSelector& selector() const { return *_selector; }
    SkinTapTarget& composeButton() const { return *_compose; }
    const std::shared_ptr<MorphPieceChannel>& composeChannel() const { return _composeChannel; }
    // The cell the selector shows for `slot` now.
    ShellTabCell* cell(int slot) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPieces();
    void applySelector();
    void buildSelector();
    void applyTheme();
    void applyTexts();
    std::optional<int> focusedSlot() const;

    std::shared_ptr<MorphPieceChannel> _capsuleChannel;
    std::shared_ptr<MorphPieceChannel> _composeChannel;
    MorphSkin* _skin;
    InkPillSelector* _selector;
    KitIcon* _glyph;
    SkinTapTarget* _compose;
    Tug* _tug;
    ScopeLink<BottomBarScope> _bar;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
    ShellFeeds::Badges _badges;
    bool _applying = false;
    bool _reapply = false;
};

} // namespace qb
