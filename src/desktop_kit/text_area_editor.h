#pragma once

#include <QPlainTextEdit>

namespace qb {

class DocumentText;

// The editor inside KitTextArea. Pastes and drops take the plain text only, typed in where the caret
// is: the stock editor first builds a document of what it takes (and reads rich text where the
// clipboard leads with Markdown), which for a text of megabytes costs more than the insertion itself.
// What is copied, cut, dragged or read by assistive technology is the text itself, without the soft
// breaks that cut its long lines in the document.
class TextAreaEditor : public QPlainTextEdit {
public:
    TextAreaEditor();

    DocumentText* text() const;

protected:
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qb
