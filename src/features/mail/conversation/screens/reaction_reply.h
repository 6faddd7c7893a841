#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/reaction.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class ReactionIcon;
class RunText;
class TappableArea;

// The reaction chip under a letter: the reaction's glyph and label, and its message (or what stands in
// for a removed one). On a sent letter it is the correspondent's reaction in the plain styles; on a
// received letter the user's own, on the tinted fill in the muted styles, where a removed message names
// its rule and where to write.
class ReactionReply : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 340;
    static constexpr int maxLines = 6;

    struct Fields {
        Reaction reaction = Reaction::good;
        std::optional<QString> message = {};
        std::optional<ModerationRule> messageRemoved = {};
        bool sent = false;
        std::function<void()> onTap = {};
    };

    ReactionReply(Fields fields, Language language, QWidget* parent = nullptr);

    bool hasText() const { return _hasText; }
    qreal radius() const;
    RunText* textView() const { return _text; }
    ReactionIcon* icon() const { return _icon; }
    // The tap area, or none without a tap.
    TappableArea* area() const { return _area; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins insets() const;

    bool _sent;
    bool _hasText = false;
    QWidget* _body;
    ReactionIcon* _icon;
    RunText* _text;
    TappableArea* _area = nullptr;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
