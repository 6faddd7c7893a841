#pragma once

#include <QPlainTextEdit>

namespace qb {

class DocumentText;

// The editor inside KitTextArea. Pastes and drops take the plain text only, as the stock editor takes
// plain text (the stock one reads rich text where the clipboard leads with Markdown). What is copied, cut
// or dragged is the plain text alone, and assistive technology reads the text that DocumentText follows
// rather than the document read out whole. An undo or a redo by key or menu reports the caret where it
// ends, which the stock editor leaves unreported when it ends where it started.
class TextAreaEditor : public QPlainTextEdit {
public:
    TextAreaEditor();

    DocumentText* text() const;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void undone();

    bool _dropping = false;
};

} // namespace qb
