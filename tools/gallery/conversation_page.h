#pragma once

#include "toolkit/brightness.h"

#include <QLocale>
#include <QWidget>
#include <memory>

class QTextStream;

namespace qb {

class ConversationStateController;

// A conversation's letters in one theme and language: sent and received letters with and without
// reactions, a reply quote, the ghost chip and the Waiting line, a removed note and a removed message, a
// highlighted and a dimmed letter; beside them the reaction sheet's content with a message.
class ConversationPanel : public QWidget {
    Q_OBJECT
public:
    ConversationPanel(Brightness brightness, QLocale::Language language,
                      std::shared_ptr<ConversationStateController> controller, QWidget* parent = nullptr);

private:
    std::shared_ptr<ConversationStateController> _controller;
};

// The page "thread-letters": English light beside Russian dark; with a screenshot path it saves the
// sheet there and quits with `okCode`.
int showThreadLetters(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
