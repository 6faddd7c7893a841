/*
 * Fills a tile's item with a prefix, a title and value pair, an optional subtitle and a chevron.
 * Title and value live in one widget and are read back from it, so the door keeps no copies. The
 * subtitle widget exists only while there is a subtitle.
 */
#include "features/profile/screens/settings_door.h"

#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "features/profile/screens/layout_relay.h"
#include "features/profile/screens/titled_value.h"

namespace qb {

namespace {

constexpr qreal kChevronSize = 18;

} // namespace

SettingsDoor::SettingsDoor(Options options, QWidget* parent)
    : KitTile(new KitItem, parent),
      _titled(new TitledValue(options.title, options.value.value_or(QString()), std::move(options.titleStyle)))
{
    new LayoutRelay(item(), this);
    // A stacked value makes the door taller than its one-line hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Lets a layout ask for the height at the width it gives, since that width decides whether the
    // value is stacked.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    item()->setPrefix(options.prefix);
    item()->setTitle(_titled);
    item()->setSuffix(new KitIcon(chevronGlyph, kChevronSize));
    // Stored before the subtitle is set, because setSubtitle() applies it to the text it makes.
    _subtitleStyle = std::move(options.subtitleStyle);
    setSubtitle(options.subtitle);
    setSelected(options.selected);
    setOnPressed(std::move(options.onPress));
    if (options.onHoverChange)
        setOnInteraction(std::move(options.onHoverChange));
}

QString SettingsDoor::title() const
{
    return _titled->title()->text();
}

std::optional<QString> SettingsDoor::value() const
{
    // No value is held as empty text, so setting none and setting an empty string both read back
    // as none.
    const QString& value = _titled->value()->text();
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

std::optional<QString> SettingsDoor::subtitle() const
{
    return _subtitle ? std::optional(_subtitle->text()) : std::nullopt;
}

void SettingsDoor::setTitle(const QString& title)
{
    _titled->setTitle(title);
}

void SettingsDoor::setValue(const std::optional<QString>& value)
{
    _titled->setValue(value.value_or(QString()));
}

void SettingsDoor::setSubtitle(const std::optional<QString>& subtitle)
{
    // From one text to another the widget is kept; it is made or dropped only when a subtitle
    // appears or goes.
    if (_subtitle && subtitle) {
        _subtitle->setText(*subtitle);
        return;
    }
    // The item lays out every part it holds, so a missing subtitle is no part at all.
    _subtitle = subtitle ? KitItem::subtitleText(*subtitle) : nullptr;
    if (_subtitle && _subtitleStyle)
        _subtitle->setStyle(_subtitleStyle);
    item()->setSubtitle(_subtitle);
}

void SettingsDoor::setPrefix(QWidget* prefix)
{
    item()->setPrefix(prefix);
}

QString SettingsDoor::accessibleText() const
{
    // A door titled "Language" with the value "English" reads "Language, English"; without a
    // value, just "Language".
    const std::optional<QString> shown = value();
    return shown ? title() + QStringLiteral(", ") + *shown : title();
}

} // namespace qb
