#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/reaction.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class MessageSection;
class ReactionSegments;
class SizeReveal;
class TextFieldController;

// The control under a received letter with which the receiver answers it: the three reaction segments
// and, once there is a reaction, a line for a few words that travel with it. It only shows and collects:
// the owner keeps the reaction, the message and the message's controller (its focus too), decides what a
// choice means and hands the panel its new fields. A send leaves the keyboard on the message line's own
// button, so that the next key keeps what was sent.
class ReactionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 44;

    struct Fields {
        std::optional<Reaction> reaction = {};
        std::function<void(Reaction)> onReact = {};
        QPointer<TextFieldController> messageController = {};
        std::function<void()> onSend = {};
        std::optional<QString> message = {};
        std::optional<ModerationRule> messageRemoved = {};
    };

    explicit ReactionPanel(Fields fields, QWidget* parent = nullptr);
    ~ReactionPanel() override;

    // The owner's rebuild.
    void setFields(Fields fields);
    // Another letter's fields, shown as a new panel would: no pulse, no opening, the message line as
    // it starts. The controller is the same object, already holding the new letter's text.
    void renew(Fields fields);

    ReactionSegments* segments() const { return _segments; }
    // The message line while there is a reaction, else none.
    MessageSection* messageSection() const;
    SizeReveal* reveal() const { return _reveal; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showMessageLine();

    Fields _fields;
    ReactionSegments* _segments;
    SizeReveal* _reveal;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
