#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/state_illustration.h"

#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace qb {

class KitIcon;

// What a screen shows when it has nothing to show: a picture, a title, a body and an optional action,
// in a column only as tall as its content, at most 640 wide and centred in the space it is given.
// Titles and bodies are plain text.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 640;

    struct Content {
        // Shown when there is no illustration; an empty 24 × 24 box when neither is given.
        std::optional<char32_t> icon = {};
        std::optional<StateIllustrationKind> illustration = {};
        QString title = {};
        QString body = {};
        // One StateAction or a column of them; the state takes it.
        QWidget* action = nullptr;
        // The icon in the error colour.
        bool destructive = false;
    };

    explicit EmptyState(Content content, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setBody(const QString& body);

    // The column: picture, texts and action.
    QWidget* block() const { return _block; }
    QWidget* picture() const { return _picture; }
    QLabel* titleLabel() const { return _title; }
    QLabel* bodyLabel() const { return _body; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTheme(const ThemeScope& theme);

    bool _destructive;
    QWidget* _block;
    QWidget* _picture;
    KitIcon* _icon = nullptr;
    QLabel* _title;
    QLabel* _body;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
