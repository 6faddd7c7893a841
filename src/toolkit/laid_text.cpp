#include "toolkit/laid_text.h"

#include <QTransform>

namespace qb {

QStaticText laidText(const QString& text, const QFont& font)
{
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return laid;
}

} // namespace qb
