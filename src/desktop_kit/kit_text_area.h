#pragma once

#include "desktop_kit/kit_form_field.h"

namespace qb {

class KitIconButton;
class TextAreaEditor;

// The kit's text field of several lines over a frameless TextAreaEditor, which wraps only the lines it
// shows: it is as tall as its text between the minimum and the maximum number of visible lines, then
// scrolls with the kit's thin scroll bar. A wheel turn it cannot use (nothing to scroll, or already at that end) goes
// on to its ancestors, so an enclosing sheet or list moves instead. The text is followed edit by edit (see
// DocumentText) rather than read out of the document whole at each key.
class KitTextArea : public KitFormField {
    Q_OBJECT
public:
    KitTextArea(TextFieldController* controller, int minLines = 1, int maxLines = 3, QWidget* parent = nullptr);

    TextAreaEditor* editor() const;
    void setHint(const QString& hint);
    void setReadOnly(bool readOnly);
    // The kit's standard clear button at the top of the box, shown while there is text to clear.
    void setClearable(bool clearable);
    KitIconButton* clearButton() const { return _clear; }
    void setLines(int minLines, int maxLines);
    // Lines shown now, between the bounds.
    int visibleLines() const { return _visibleLines; }

protected:
    std::optional<qreal> boxHeight(const KitTheme& theme) const override;
    void applyTheme(const KitTheme& theme) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitLines();
    void refreshClear();

    KitIconButton* _clear;
    bool _clearable = false;
    int _minLines;
    int _maxLines;
    int _visibleLines;
};

} // namespace qb
