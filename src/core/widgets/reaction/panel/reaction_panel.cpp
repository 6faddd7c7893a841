/*
 * Stacks the segment row over a reveal box that holds the message line while there is a reaction,
 * and draws one rounded outline around both. The owner's fields are stored whole, then passed
 * down: the segments get the reaction and its callback, the message section the other four.
 * setFields updates the widgets in place, while renew resets them for another letter and settles
 * the reveal last.
 */
#include "core/widgets/reaction/panel/reaction_panel.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/reaction/panel/message_section.h"
#include "core/widgets/reaction/panel/reaction_segments.h"
#include "core/widgets/reaction/panel/size_reveal.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kRadius = 24;
constexpr int kHairlineInset = 16;

MessageSection::Fields sectionFields(const ReactionPanel::Fields& fields)
{
    // Matched by position, so the order must stay that of the members in MessageSection::Fields.
    return {fields.messageController, fields.onSend, fields.message, fields.messageRemoved};
}

} // namespace

// _fields is declared before _segments, so the segments read the stored copy and not the
// moved-from parameter.
ReactionPanel::ReactionPanel(Fields fields, QWidget* parent)
    : QWidget(parent), _fields(std::move(fields)), _segments(new ReactionSegments(_fields.reaction, _fields.onReact)),
      _reveal(new SizeReveal), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _segments->setFixedHeight(rowHeight);
    column->addWidget(_segments);
    column->addWidget(_reveal);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A pill under an end segment would otherwise run over the rounded border.
    _segments->setPillWithin([this](const QWidget* selector) {
        // One pixel in with radius 23 instead of 24, the curve runs parallel to the panel's edge.
        // It is built in panel coordinates, then shifted by the selector's offset: a selector at
        // (0, 5) moves it up by 5.
        return AppShapes::of(kRadius - 1)
            .path(QRectF(rect()).adjusted(1, 1, -1, -1))
            .translated(-QPointF(selector->mapTo(this, QPoint())));
    });
    showMessageLine();
}

ReactionPanel::~ReactionPanel() = default;

MessageSection* ReactionPanel::messageSection() const
{
    QWidget* line = _reveal->content();
    return line ? line->findChild<MessageSection*>() : nullptr;
}

void ReactionPanel::setFields(Fields fields)
{
    _fields = std::move(fields);
    _segments->setOnReact(_fields.onReact);
    _segments->setReaction(_fields.reaction);
    showMessageLine();
}

void ReactionPanel::renew(Fields fields)
{
    _fields = std::move(fields);
    _segments->setOnReact(_fields.onReact);
    _segments->renew(_fields.reaction);
    MessageSection* section = messageSection();
    // Without a reaction or a section there is nothing to renew: showMessageLine removes or builds
    // the line instead.
    if (section && _fields.reaction)
        section->renew(sectionFields(_fields));
    else
        showMessageLine();
    // Measured afresh for the new letter's message before the box stands at its height.
    if (QWidget* line = _reveal->content()) {
        for (QLayout* layout : line->findChildren<QLayout*>())
            layout->invalidate();
    }
    _reveal->settle();
}

void ReactionPanel::showMessageLine()
{
    if (!_fields.reaction) {
        _reveal->setContent(nullptr);
        return;
    }
    if (MessageSection* section = messageSection()) {
        // The existing section is kept, so its editing state outlives the owner's rebuild.
        section->setFields(sectionFields(_fields));
        return;
    }
    auto* line = new QWidget;
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* hairline = new QHBoxLayout;
    hairline->setContentsMargins(kHairlineInset, 0, kHairlineInset, 0);
    hairline->addWidget(new Hairline(Qt::Horizontal));
    column->addLayout(hairline);
    column->addWidget(new MessageSection(sectionFields(_fields)));
    _reveal->setContent(line);
}

void ReactionPanel::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    QPainter painter(this);
    // Half a pixel in on each side: a panel 100 px wide is outlined from 0.5 to 99.5.
    AppShapes::of(kRadius, BorderSide{theme->theme()->colorScheme.outlineVariant})
        .paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::transparent);
}

} // namespace qb
