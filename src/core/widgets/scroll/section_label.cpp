/*
 * Styles a caption from the theme and sets it in a row beside a hairline. The styling sits in the
 * callback of the label's scope link, so a theme change restyles the label in place; the header
 * only lays it out.
 */
#include "core/widgets/scroll/section_label.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/layout/content_column.h"
#include "core/widgets/layout/hairline.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

SectionLabel::SectionLabel(const QString& label, QWidget* parent)
    : QLabel(label.toUpper(), parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) {
          const TextStyle& small = AppThemeContext::textMuted(this).labelSmall;
          setFont(small.font());
          QPalette colours = palette();
          // A style without a colour leaves the palette's present text colour as it is.
          if (small.color)
              colours.setColor(QPalette::WindowText, *small.color);
          setPalette(colours);
      })
{
    // Captions come from our own texts, yet never read as markup.
    setTextFormat(Qt::PlainText);
}

FeedSectionHeader::FeedSectionHeader(const QString& label, QWidget* parent)
    : QWidget(parent), _label(new SectionLabel(label))
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(_label);
    // Stretch 1 here and none on the label hands all spare width to the line.
    line->addWidget(new Hairline(Qt::Horizontal), 1, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 8);
    column->setSpacing(0);
    column->addWidget(new ContentColumn(row, false));
}

} // namespace qb
