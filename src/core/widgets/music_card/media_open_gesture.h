#pragma once

#include "core/data/models/media.h"
#include "toolkit/press_core.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

// Makes its whole box a button that opens the media: a click opens it on the primary platform once
// the double-click interval has passed without a second click; a double click always shows the
// "Open in" sheet. Enter and Space open it at once, once per key press; the menu key (or Shift+F10)
// shows the sheet, and assistive technology finds both as the button's actions. The kit's ring shows
// over the box while the keyboard has it. The pointer entering and leaving is reported.
class MediaOpenGesture : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onOpened = {};
        std::function<void(bool)> onHover = {};
        std::optional<QString> semanticLabel = {};
    };

    MediaOpenGesture(Media media, QWidget* child, QWidget* parent = nullptr);
    void setOptions(Options options);
    // Opens another media from now on; a click still waiting for its interval is dropped.
    void setMedia(Media media);

    const Options& options() const { return _options; }
    QWidget* child() const { return _child; }
    const std::optional<QString>& semanticLabel() const { return _options.semanticLabel; }

    // What a click does, from assistive technology.
    void accessiblePress();
    // Shows the "Open in" sheet, as a double click does.
    void choose();

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void pressed(PressCore::Trigger trigger);
    void hoverChanged();
    void open();
    [[nodiscard]] static QCoro::Task<> _openAfterInterval(QPointer<MediaOpenGesture> self, int generation);

    Media _media;
    QWidget* _child;
    Options _options;
    int _clicks = 0; // a new click or a double click makes a waiting single click stale
    bool _hovered = false;
    PressCore _press;
};

} // namespace qb
