#include "features/profile/screens/account/edit_tile.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/states/state_crossfade.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/text_field_controller.h"
#include "features/profile/screens/account/account_texts.h"
#include "features/profile/screens/layout_relay.h"
#include "features/profile/screens/settings_question.h"
#include "features/profile/screens/titled_value.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLineEdit>

namespace qb {

namespace {

constexpr qreal kTileIconSize = 18;
constexpr qreal kFieldIconSize = 18;

} // namespace

EditTile::EditTile(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _crossfade(new StateCrossfade(this)),
      _resize(new TimedAnimation(this)),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) {
          if (_editing)
              _editor();
      })
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    new LayoutRelay(_crossfade, this);
    _resize->setDuration(resizeMs);
    _resize->setEasingCurve(QEasingCurve::OutCubic);
    _resize->setStartValue(0.0);
    _resize->setEndValue(1.0);
    connect(_resize, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _progress = value.toDouble();
        updateGeometry();
    });
    connect(_resize, &QAbstractAnimation::finished, this, [this] {
        _fromHeight.reset();
        _progress = 1;
        updateGeometry();
    });
    show(false);
}

EditTile::~EditTile() = default;

void EditTile::setOptions(Options options)
{
    _options = std::move(options);
    if (!_editing)
        _row();
}

void EditTile::show(bool editing)
{
    if (isVisible() && editing != _editing) {
        _fromHeight = height();
        animateHeight();
    }
    _editing = editing;
    if (editing)
        _editor();
    else
        _row();
}

void EditTile::animateHeight()
{
    _progress = 0;
    _resize->stop();
    _resize->start();
}

void EditTile::_row()
{
    auto* item = new KitItem;
    item->setPrefix(new KitIcon(_options.icon, kTileIconSize));
    const QString shown = _options.display ? _options.display(_options.value) : _options.value;
    _value = new TitledValue(_options.title, shown);
    item->setTitle(_value);
    if (_options.removedMark)
        item->setSubtitle(_options.removedMark());
    item->setSuffix(new KitIcon(chevronGlyph, kTileIconSize));
    _rowTile = new KitTile(item);
    // The removed mark wraps once it is styled; neither the item nor the row has a layout to pass that on.
    new LayoutRelay(item, _rowTile);
    new LayoutRelay(_rowTile, _rowTile);
    _rowTile->setAccessibleName(_options.title + QStringLiteral(", ") + shown);
    _rowTile->setOnPressed([this] { _open(); });
    // Only while the focus is in the part that goes: the last focused child stays noted after it moves on.
    const FocusHandOver held = FocusHandOver::ofFocusIn(_crossfade->child());
    _crossfade->setContent(false, _rowTile);
    held.to(_rowTile);
    updateGeometry();
}

void EditTile::_editor()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    if (!_controller) {
        _controller = new TextFieldController(_options.value, this);
        connect(_controller, &TextFieldController::valueChanged, this, &EditTile::_onEdited);
    }
    _field = new KitTextField(_controller);
    _field->setDescription(_options.hint);
    _field->setError(_error.value_or(QString()));
    _field->editor()->setAccessibleName(_options.title);
    _field->editor()->setAccessibleDescription(_error.value_or(_options.hint));
    if (_options.editorIcon)
        _field->setLeading(new KitIcon(*_options.editorIcon, kFieldIconSize));
    _field->setEnabled(!_saving);
    connect(_field, &KitTextField::submitted, this,
            [this] { spawnDetached(_submit(), QStringLiteral("edit tile save")); });
    _question =
        new SettingsQuestion({.title = _options.title,
                              .editor = _field,
                              .primaryLabel = AccountTexts::save(language),
                              .onConfirm = [this] { spawnDetached(_submit(), QStringLiteral("edit tile save")); },
                              .onCancel = [this] { _close(); },
                              .busy = _saving});
    // Its texts wrap once styled; its layout does not tell the tile of the height that takes.
    new LayoutRelay(_question, this);
    _crossfade->setContent(true, _question);
    _controller->requestFocus();
    _field->editor()->setFocus(Qt::OtherFocusReason);
    updateGeometry();
}

void EditTile::_open()
{
    // A fresh controller for each opening: the field of the last one may still be fading out bound to
    // the old one.
    if (_controller)
        _controller->deleteLater();
    _controller = new TextFieldController(_options.value, this);
    connect(_controller, &TextFieldController::valueChanged, this, &EditTile::_onEdited);
    _error.reset();
    show(true);
}

QCoro::Task<> EditTile::_submit()
{
    if (_saving)
        co_return;
    const QString text = _controller->text().trimmed();
    if (text == _options.value) {
        _close();
        co_return;
    }
    _saving = true;
    _error.reset();
    // The field turns disabled while it saves, which leaves nothing focused: the row takes the focus once
    // saved, unless the person has put it somewhere meanwhile.
    const FocusHandOver held = FocusHandOver::ofFocusIn(this);
    refreshEditor();
    QPointer<EditTile> self = this;
    // A local: g++ 12 destroys temporaries inside a co_await expression twice.
    auto saving = _options.save(text);
    const std::optional<QString> error = co_await std::move(saving);
    if (!self)
        co_return;
    if (!error) {
        _close();
        if (!window()->focusWidget())
            held.to(_rowTile);
        co_return;
    }
    _saving = false;
    setError(error);
}

void EditTile::setError(std::optional<QString> error)
{
    _error = std::move(error);
    refreshEditor();
}

// In place: the field may be the one whose Enter started this.
void EditTile::refreshEditor()
{
    if (!_editing || !_question || !_field)
        return;
    _question->setBusy(_saving);
    _field->setEnabled(!_saving);
    _field->setError(_error.value_or(QString()));
    _field->editor()->setAccessibleDescription(_error.value_or(_options.hint));
    if (!_saving)
        _field->editor()->setFocus(Qt::OtherFocusReason);
}

void EditTile::_close()
{
    _saving = false;
    _error.reset();
    show(false);
}

void EditTile::_onEdited()
{
    if (!_error || !_field)
        return;
    _error.reset();
    _field->setError(QString());
    _field->editor()->setAccessibleDescription(_options.hint);
}

void EditTile::keyPressEvent(QKeyEvent* event)
{
    if (_editing && event->key() == Qt::Key_Escape) {
        _close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize EditTile::sizeHint() const
{
    const QSize hint = _crossfade->sizeHint();
    return QSize(hint.width(), heightForWidth(width() > 0 ? width() : hint.width()));
}

QSize EditTile::minimumSizeHint() const
{
    return QSize(_crossfade->minimumSizeHint().width(), 0);
}

int EditTile::heightForWidth(int width) const
{
    const int target = _crossfade->heightForWidth(width);
    if (!_fromHeight)
        return target;
    return int(std::lround(*_fromHeight + (target - *_fromHeight) * _progress));
}

void EditTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content keeps its full height and is clipped while the tile grows or shrinks to it.
    _crossfade->setGeometry(0, 0, width(), std::max(height(), _crossfade->heightForWidth(width())));
}

} // namespace qb
