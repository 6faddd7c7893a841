#pragma once

#include <QClipboard>

class QMimeData;

namespace qb {

class TextAreaEditor;

// What the editor gives to the clipboard, the window system's primary selection and a drag, and takes from a
// paste or a drop: the plain text alone.
class TextAreaClipboard {
public:
    explicit TextAreaClipboard(TextAreaEditor& editor) : _editor(editor) {}

    // What a paste or a drop can put in: some text.
    static bool insertable(const QMimeData* source);

    void copy();
    void cut();
    void pasteFrom(QClipboard::Mode mode);
    // Offers a selection as the window system's primary selection, where it has one.
    void offerSelection();
    void insertFromMimeData(const QMimeData* source);
    QMimeData* createMimeDataFromSelection() const;

private:
    TextAreaEditor& _editor;
};

} // namespace qb
