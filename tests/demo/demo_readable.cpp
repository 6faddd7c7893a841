#include "demo/demo_readable.h"

#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_accessible.h"
#include "support/ui/accessible_nodes.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace qb::demo {

namespace {

const QString kSeparator = QStringLiteral("·");

// What `widget` paints for a reader to read, or nothing.
QString paintedWords(const QWidget* widget)
{
    if (const auto* text = dynamic_cast<const KitReadableText*>(widget))
        return text->readableText();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
    }
    return {};
}

// Kept out of the tree on purpose: inside a widget hidden from assistive technology, unless a control
// around it speaks for it.
bool decorative(const QWidget* widget)
{
    if (speakingControlOf(widget))
        return false;
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (hiddenFromAccessibility(at))
            return true;
    }
    return false;
}

QString plain(const QString& text)
{
    return text.simplified();
}

} // namespace

QStringList unreadableTexts(QWidget* root)
{
    QStringList spoken;
    for (const AccessibleNode& node : shownAccessibleNodes(root)) {
        for (const QString& text : {node.name, node.description, node.value}) {
            if (!text.isEmpty())
                spoken.append(plain(text));
        }
    }
    QStringList missing;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->visibleRegion().isEmpty() || decorative(widget))
            continue;
        // A painted separator is for the eye: the words on either side are read apart.
        for (const QString& words : plain(paintedWords(widget)).split(kSeparator, Qt::SkipEmptyParts)) {
            const bool read = std::any_of(spoken.begin(), spoken.end(),
                                          [&](const QString& text) { return text.contains(words.trimmed()); });
            if (!read && !missing.contains(words))
                missing.append(words);
        }
    }
    return missing;
}

void expectReadable(QWidget* root, const char* screen)
{
    const QStringList missing = unreadableTexts(root);
    EXPECT_TRUE(missing.isEmpty()) << screen << ": no screen reader reaches \""
                                   << missing.join(QStringLiteral("\", \"")).toStdString() << "\"";
}

} // namespace qb::demo
