/*
 * Builds one query string from operator chips and a free text field that share a wrapping row. An
 * operator name typed with its colon at the end of the free text is cut out and becomes a chip.
 * Chips and field both lead to report, which hands the callback the chips' values in order, then
 * the free text. The chip list keeps the order of the row and the field stays last, so a chip's
 * list index is also its layout index.
 */
#include "core/widgets/search/advanced_search_bar.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/search/search_chip.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/search/wrapping_run_layout.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/focus_ring.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/text_field_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace qb {

namespace {

constexpr char32_t kSearchGlyph = LucideGlyph::search;
constexpr int kRadius = 20;

// Focuses the chip's field once the new chip is laid out, unless the chip is gone by then.
void focusAfterFrame(QWidget* view, TextFieldController* controller)
{
    // The view is the timer's context object, so deleting the chip drops the call before the bare
    // controller pointer is used.
    QTimer::singleShot(0, view, [controller] { controller->requestFocus(); });
}

} // namespace

AdvancedSearchBar::AdvancedSearchBar(QString hint, bool busy, OnChanged onChanged, SearchOptions options,
                                     QWidget* parent)
    : QWidget(parent), _hint(std::move(hint)), _onChanged(std::move(onChanged)), _options(std::move(options)),
      _freeText(new TextFieldController({}, this)), _searchIcon(new KitIcon(kSearchGlyph, 20)),
      _loader(new WaveformLoader(20)), _row(new QHBoxLayout(this)), _run(new WrappingRunLayout(6)),
      _field(new KitTextField(_freeText, KitTextField::Size::medium)),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { fitDensity(); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) {
          const ColorScheme& scheme = scope.theme()->colorScheme;
          _searchIcon->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
          _field->setTextStyles(AppThemeContext::textTheme(this).bodyLarge,
                                AppThemeContext::textTertiary(this).bodyMedium);
      })
{
    _row->setContentsMargins(12, 8, 12, 8);
    _row->setSpacing(0);
    _row->addWidget(_searchIcon, 0, Qt::AlignVCenter);
    _row->addWidget(_loader, 0, Qt::AlignVCenter);
    _row->addSpacing(8);
    _row->addLayout(_run, 1);
    _run->setMinimumLineHeight(SearchChip::height);
    _field->setBare(true);
    _field->setHugWidth(100, QWIDGETSIZE_MAX);
    FocusRing::whileEditing(this, _field->editorWidget(), AppShapes::of(kRadius));
    // The hint goes once there are chips; the field keeps it as its name.
    _field->editor()->setAccessibleName(_hint);
    // Added first and kept last: appendChip inserts each chip in front of it.
    _run->addWidget(_field);
    setBusy(busy);
    refreshHint();
    connect(_freeText, &TextFieldController::valueChanged, this, &AdvancedSearchBar::_onPlainTextChanged);
}

AdvancedSearchBar::~AdvancedSearchBar() = default;

void AdvancedSearchBar::setBusy(bool busy)
{
    // A hidden widget takes no room in the row, so the loader and the icon swap in the same place.
    _searchIcon->setVisible(!busy);
    _loader->setVisible(busy);
}

void AdvancedSearchBar::setTexts(QString hint, SearchOptions options)
{
    _hint = std::move(hint);
    _options = std::move(options);
    _field->editor()->setAccessibleName(_hint);
    // Editable chips fail the cast and are skipped. A chip keeps the kind it was made with,
    // whatever the new options hold.
    for (const SearchChipData& chip : _chips)
        if (auto* view = qobject_cast<OptionSearchChip*>(chip.view.data()))
            view->setOptions(_options.value(chip.op));
    refreshHint();
}

void AdvancedSearchBar::insertOperator(SearchOperator op)
{
    appendChip(op);
}

void AdvancedSearchBar::clear()
{
    // The list is emptied before the views are deleted, so code that runs during a deletion finds
    // no chips.
    for (const SearchChipData& chip : std::exchange(_chips, {}))
        delete chip.view;
    // Mutes the text listener, so clearing gives a single report, with the empty query, once chips
    // and text are both gone.
    _clearing = true;
    _freeText->setText({});
    _clearing = false;
    refreshHint();
    report();
}

void AdvancedSearchBar::_onPlainTextChanged()
{
    if (_clearing)
        return;
    // Anchored to the end of the text, so a name in the middle stays plain text. For "lofi
    // artist:" the match starts at 5 and "lofi " is left in the field.
    static const QRegularExpression trigger(QStringLiteral("(from|artist|vibe|status):$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = _freeText->text();
    const QRegularExpressionMatch match = trigger.match(text);
    if (match.hasMatch()) {
        if (const std::optional<SearchOperator> op = SearchOperatorX::fromName(match.captured(1))) {
            // Runs this listener once more, with the shortened text.
            _freeText->setText(text.left(match.capturedStart()));
            appendChip(*op);
        }
    }
    // Also reached after a chip was added, so the last report of a change is made with the chip in
    // the list.
    report();
}

void AdvancedSearchBar::appendChip(SearchOperator op)
{
    const QList<SearchOperatorOption> options = _options.value(op);
    // An operator with options gets a chip to choose from; one without gets a chip with its own
    // text, which takes the focus below.
    SearchChip* view = options.isEmpty() ? static_cast<SearchChip*>(new EditableSearchChip(op, [this] { report(); }))
                                         : new OptionSearchChip(op, options, [this] { report(); });
    view->removeButton()->setOnTap([this, v = QPointer<QWidget>(view)] { _removeChip(v); });
    _chips.append({op, view->controller(), view});
    // The list already counts the new chip: as the third it goes to index 2, behind the first two
    // and before the field.
    _run->insertWidget(int(_chips.size()) - 1, view);
    view->show();
    refreshHint();
    if (options.isEmpty())
        focusAfterFrame(view, view->controller());
}

void AdvancedSearchBar::_removeChip(QWidget* view)
{
    const auto at = std::find_if(_chips.begin(), _chips.end(), [view](const auto& chip) { return chip.view == view; });
    // A second request for a chip that awaits deletion ends here, as it has left the list.
    if (at == _chips.end())
        return;
    // Taken out before the hint and the report are refreshed, so neither counts it any more.
    _chips.erase(at);
    // Later: the remove button that asked is inside the chip.
    view->hide();
    view->deleteLater();
    refreshHint();
    // The focus may have been inside the chip, so typing goes on in the free text.
    _freeText->requestFocus();
    report();
}

QString AdvancedSearchBar::_buildQueryString() const
{
    QStringList parts;
    for (const SearchChipData& chip : _chips) {
        const QString& value = chip.controller->text();
        // A chip still without a value adds nothing, not even its prefix.
        if (value.isEmpty())
            continue;
        // Quotes hold a value with spaces together as one term: night drive is written as "night
        // drive", while calm stays bare.
        const QString written = value.contains(QLatin1Char(' ')) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
        parts.append(SearchOperatorX::prefix(chip.op) + written);
    }
    // Trimmed so that spaces alone add no part and leave no trailing space in the query.
    const QString free = _freeText->text().trimmed();
    if (!free.isEmpty())
        parts.append(free);
    return parts.join(QLatin1Char(' '));
}

void AdvancedSearchBar::report()
{
    if (_onChanged)
        _onChanged(_buildQueryString());
}

void AdvancedSearchBar::refreshHint()
{
    _field->setHint(_chips.isEmpty() ? _hint : QString());
}

void AdvancedSearchBar::fitDensity()
{
    // Each line of the run is a chip high; the inner space above and below it fills the rest of the tap zone.
    const int zone = int(std::ceil(AppThemeContext::tapZone(this)));
    // Were the chips 30 high, a zone of 48 would give 9 above and below. An odd remainder is
    // rounded down and the minimum height makes up the lost pixel; a zone lower than a chip gives
    // 0.
    const int vertical = std::max(0, (zone - SearchChip::height) / 2);
    _row->setContentsMargins(12, vertical, 12, vertical);
    setMinimumHeight(zone);
}

// Presses on the padding and the gaps between chips put the cursor in the free text, so the whole
// bar acts as the field.
void AdvancedSearchBar::mousePressEvent(QMouseEvent*)
{
    _freeText->requestFocus();
}

void AdvancedSearchBar::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    QPainter painter(this);
    const QColor fill = scheme.secondaryContainer.value_or(scheme.surfaceContainerHighest);
    // The half pixel inset centres a one-pixel outline on whole pixels and keeps it inside the
    // widget.
    AppShapes::of(kRadius, BorderSide{scheme.outlineVariant})
        .paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill);
}

} // namespace qb
