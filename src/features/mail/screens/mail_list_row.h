#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class KitIcon;
class KitText;
class TappableArea;

// The layout both mail book rows share: inside a radius-16 superellipse (the secondary colour when
// selected) and a 12 px inset, the leading view, 16 px, then the head line over the subtitle. The head
// line sets the title (one line, elided), the pin glyph and the stamp on one baseline.
//
// The tap area is the clipped kind, whose fill this row shapes; it is also what the keyboard reaches:
// a button named by the title, described by the rest of the row, selected with the row, that opens on
// Enter or Space.
class MailListRow : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        bool selected = false;
        QWidget* leading = nullptr;
        QString title = {};
        QWidget* subtitle = nullptr;
        std::function<void()> onTap = {};
        std::optional<QString> stamp = {};
        bool pinned = false;
    };

    static constexpr qreal radius = 16;
    static constexpr int inset = 12;

    explicit MailListRow(Fields fields, QWidget* parent = nullptr);

    void setSelected(bool selected);
    void setTitle(const QString& title);
    void setStamp(const std::optional<QString>& stamp);
    void setPinned(bool pinned);
    void setOnTap(std::function<void()> onTap);
    // What the button says after the title, in reading order: the summary, the stamp, the pin and the
    // fresh mark.
    void describe(const QStringList& summary, bool fresh, Language language);

    bool selected() const { return _selected; }
    TappableArea* area() const { return _area; }
    KitText* titleView() const { return _title; }
    KitIcon* pinView() const { return _pin; }
    KitText* stampView() const { return _stamp; }
    QWidget* leading() const { return _leading; }
    QWidget* subtitle() const { return _subtitle; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Content;

    void place();
    int headHeight() const;

    bool _selected;
    bool _pinned;
    bool _hasStamp;
    QWidget* _leading;
    QWidget* _subtitle;
    KitText* _title;
    KitIcon* _pin;
    KitText* _stamp;
    Content* _content;
    TappableArea* _area;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
