/*
 * Turns a licence group into a flat list of keyed blocks and shows them as rows of a scrolling
 * list. The page's constructor makes the blocks from its own copy of the group, then hands them to
 * the row list, which calls back for a block's key and for a new row. A row picks its child view
 * by the block's kind and keeps that kind for life. Its height and its child's geometry both come
 * from marginsAt, so the two must stay in step.
 */
#include "features/profile/screens/about/license_text_content.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/layout/hairline.h"
#include "desktop_kit/kit_text.h"
#include "features/profile/screens/settings_body.h"
#include "features/profile/screens/settings_page_heading.h"

#include <algorithm>

namespace qb {

namespace {

constexpr int kLicenseTextParagraphBelow = 12;
constexpr int kLicenseTextDividerSpace = 16;
constexpr int kLicenseTextBelowEnd = 32;
constexpr int kLicenseTextIndentStep = 16;

Qt::Alignment alignmentOf(const LicenseBlock& block)
{
    // The centred indent is a marker and not a distance; any other value aligns left, and the step
    // count goes into the row's margins instead.
    return (block.indent == LicenseParagraph::centeredIndent ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

QWidget* viewOf(const LicenseBlock& block)
{
    switch (block.kind) {
    case LicenseBlock::Kind::heading:
        return new SettingsPageHeading;
    case LicenseBlock::Kind::divider:
        return new Hairline(Qt::Horizontal);
    case LicenseBlock::Kind::end:
        return new QWidget;
    case LicenseBlock::Kind::paragraph:
        break;
    }
    auto* text = new KitText(block.text);
    text->setWrapping(true);
    text->setAlignment(alignmentOf(block));
    text->setStyle([text](const KitTheme&) { return AppThemeContext::textTheme(text).bodySmall; });
    return text;
}

} // namespace

LicenseBlockRow::LicenseBlockRow(const LicenseBlock& block, QWidget* parent)
    : QWidget(parent), _kind(block.kind), _indent(block.indent), _view(viewOf(block)),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { updateGeometry(); })
{
    // The view was made without a parent, so from here the row owns it and deletes it.
    _view->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag a layout would take the height from sizeHint and not ask heightForWidth,
    // and wrapped text would get the wrong height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Updates text, alignment and indent but never the kind or the view, so the block must be of the
// kind the row was made with. The keys from blocksOf keep this: a key names one kind only.
void LicenseBlockRow::apply(const LicenseBlock& block)
{
    if (auto* text = qobject_cast<KitText*>(_view)) {
        text->setText(block.text);
        text->setAlignment(alignmentOf(block));
    }
    if (block.indent != _indent) {
        _indent = block.indent;
        updateGeometry();
    }
}

QMargins LicenseBlockRow::marginsAt(int width) const
{
    const int side = SettingsBody::sideAt(width);
    switch (_kind) {
    case LicenseBlock::Kind::heading:
        return {side, 0, side, 0};
    case LicenseBlock::Kind::divider:
        return {side, kLicenseTextDividerSpace, side, kLicenseTextDividerSpace};
    case LicenseBlock::Kind::end:
        // The whole height of the end row is its top margin: a bottom padding of 20 gives 20 + 32
        // = 52. It changes with the padding scope, which is why the link calls updateGeometry.
        return {0, int(ViewPaddingScope::of(this).bottom()) + kLicenseTextBelowEnd, 0, 0};
    case LicenseBlock::Kind::paragraph:
        break;
    }
    // An indent of 2 adds 32 pixels on the side where reading starts; a negative indent adds
    // nothing.
    const int inset = std::max(0, _indent) * kLicenseTextIndentStep;
    return {layoutDirection() == Qt::LeftToRight ? side + inset : side, 0,
            layoutDirection() == Qt::LeftToRight ? side : side + inset, kLicenseTextParagraphBelow};
}

QSize LicenseBlockRow::sizeHint() const
{
    // A row narrower than the readable width is measured at that width, so the hint does not
    // report the height of text squeezed into a thin column.
    const int width = std::max(this->width(), SettingsBody::readableWidth);
    return {width, heightForWidth(width)};
}

int LicenseBlockRow::heightForWidth(int width) const
{
    const QMargins margins = marginsAt(width);
    const int inner = std::max(0, width - margins.left() - margins.right());
    // The end row's plain QWidget has a size hint of -1 by -1, so its height is given as 0 here
    // instead of being asked for.
    const int view = _kind == LicenseBlock::Kind::end ? 0
                     : _view->hasHeightForWidth()     ? _view->heightForWidth(inner)
                                                      : _view->sizeHint().height();
    return margins.top() + view + margins.bottom();
}

void LicenseBlockRow::resizeEvent(QResizeEvent*)
{
    _view->setGeometry(rect().marginsRemoved(marginsAt(width())));
}

LicenseTextContent::LicenseTextContent(OssLicenseGroup license, QWidget* parent)
    : ScrollView(AxisDirection::down, parent), _license(std::move(license)), _blocks(blocksOf(_license)),
      _rows(new LicenseBlockRows([](const LicenseBlock& block) { return block.key; },
                                 [](const LicenseBlock& block) { return new LicenseBlockRow(block); }, 40))
{
    // The list is the scroll view's own content, which is where it builds rows lazily.
    setContent(_rows);
    _rows->apply(_blocks);
}

// Two licences with two and one paragraphs give the keys heading, 0.0, 0.1, 1.divider, 1.0, end.
// The entry number in front keeps keys unique when licences have equally numbered paragraphs. A
// group with no entries still gives the heading and the end.
QList<LicenseBlock> LicenseTextContent::blocksOf(const OssLicenseGroup& license)
{
    QList<LicenseBlock> blocks{{.kind = LicenseBlock::Kind::heading, .key = QStringLiteral("heading")}};
    for (qsizetype entry = 0; entry < license.entries.size(); ++entry) {
        const QString prefix = QString::number(entry) + QLatin1Char('.');
        if (entry > 0)
            blocks.append({.kind = LicenseBlock::Kind::divider, .key = prefix + QStringLiteral("divider")});
        const QList<LicenseParagraph>& paragraphs = license.entries[entry].paragraphs;
        for (qsizetype i = 0; i < paragraphs.size(); ++i)
            blocks.append({.kind = LicenseBlock::Kind::paragraph,
                           .key = prefix + QString::number(i),
                           .text = paragraphs[i].text,
                           .indent = paragraphs[i].indent});
    }
    blocks.append({.kind = LicenseBlock::Kind::end, .key = QStringLiteral("end")});
    return blocks;
}

} // namespace qb
