#pragma once

#include "core/data/models/media.h"
#include "desktop_kit/kit_accessible.h"
#include "toolkit/press_core.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

// Makes its whole box a button that opens the media: a click opens it on the primary platform once
// the double-click interval has passed without a second click; a double click always shows the
// "Open in" sheet. Enter and Space open it at once, once per key press; the pointer entering and leaving
// is reported.
class MediaOpenGesture : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onOpened = {};
        std::function<void(bool)> onHover = {};
        std::optional<QString> semanticLabel = {};
    };

    MediaOpenGesture(Media media, QWidget* child, QWidget* parent = nullptr);
    void setOptions(Options options);

    QWidget* child() const { return _child; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return _options.semanticLabel.value_or(QString()); }
    bool accessiblePress() override;

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void pressed(PressCore::Trigger trigger);
    void hoverChanged();
    void open();
    void choose();
    [[nodiscard]] static QCoro::Task<> _openAfterInterval(QPointer<MediaOpenGesture> self, int generation);

    Media _media;
    QWidget* _child;
    Options _options;
    int _clicks = 0; // a new click or a double click makes a waiting single click stale
    bool _hovered = false;
    PressCore _press;
};

} // namespace qb
