#pragma once

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace qb {

// Characters of the document's paragraphs that the editor has laid out so far: what a long text costs
// the editor, without timing it.
inline qsizetype laidOutCharacters(const QTextDocument* document)
{
    qsizetype count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 0)
            count += block.length();
    }
    return count;
}

} // namespace qb
