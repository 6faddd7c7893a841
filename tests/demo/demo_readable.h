#pragma once

#include <QStringList>

class QWidget;

namespace qb::demo {

// The words painted on the visible screen under `root` that a screen reader cannot reach: every shown,
// non-decorative text of the kit's text widgets (and of labels) must be in the name, the description or
// the value of a node assistive technology is shown. Empty when everything is readable.
QStringList unreadableTexts(QWidget* root);
// Fails the running test, naming `screen`, when a text on it is unreadable.
void expectReadable(QWidget* root, const char* screen);

} // namespace qb::demo
