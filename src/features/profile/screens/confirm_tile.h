#pragma once

#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "features/profile/screens/settings_question.h"
#include "toolkit/scope.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qb {

class AnimatedSize;
class KitIcon;
class StateCrossfade;

// A destructive row that asks before acting: a press turns it into its question (ignored while busy),
// Cancel turns it back, and confirming gives a medium haptic (unless held, which gives its own), turns it
// back and runs the action. Each turn cross-fades while the height eases to the new side's. Busy is the
// caller's: it disables the row and the question's buttons.
class ConfirmTile : public QWidget {
    Q_OBJECT
public:
    static constexpr char32_t chevronGlyph = 57453;

    struct Options {
        char32_t icon = 0;
        QString label = {};
        QString question = {};
        QString body = {};
        QString confirmLabel = {};
        std::function<void()> onConfirm = {};
        bool busy = false;
        bool holdToConfirm = false;
    };

    explicit ConfirmTile(Options options, QWidget* parent = nullptr);

    bool asking() const { return _asking; }
    bool busy() const { return _options.busy; }
    void setBusy(bool busy);
    // The one shown now.
    KitTile* row() const { return _row; }
    SettingsQuestion* question() const { return _question; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Row;

    void setAsking(bool asking);
    void _confirm();
    void colourIcon();

    Options _options;
    bool _asking = false;
    StateCrossfade* _crossfade;
    AnimatedSize* _size;
    QPointer<KitTile> _row;
    QPointer<SettingsQuestion> _question;
    QPointer<KitIcon> _icon;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
