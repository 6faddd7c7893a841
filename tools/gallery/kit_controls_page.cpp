#include "kit_controls_page.h"

#include "desktop_kit/kit_avatar.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_switch.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_tile_group.h"
#include "desktop_kit/text_field_controller.h"
#include "gallery_stage.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

enum class State { rest, hovered, pressed, focused, disabled };

constexpr std::array kStates{State::rest, State::hovered, State::pressed, State::focused, State::disabled};

QString stateName(State state)
{
    switch (state) {
    case State::rest:
        return QStringLiteral("rest");
    case State::hovered:
        return QStringLiteral("hover");
    case State::pressed:
        return QStringLiteral("pressed");
    case State::focused:
        return QStringLiteral("keyboard focus");
    case State::disabled:
        return QStringLiteral("disabled");
    }
    return {};
}

QWidget* section(const QString& title, QLayout* body)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(GalleryStage::heading(title));
    column->addLayout(body);
    column->addStretch();
    return box;
}

// A sample image for the avatar: a diagonal blend of two colours.
QImage sampleImage()
{
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 64, 64);
    gradient.setColorAt(0, QColor(0xF5, 0x9E, 0x0B));
    gradient.setColorAt(1, QColor(0x7C, 0x3A, 0xED));
    painter.fillRect(image.rect(), gradient);
    return image;
}

} // namespace

KitControlsPanel::KitControlsPanel(Brightness brightness, AppDensity density, QWidget* parent) : QWidget(parent)
{
    GalleryStage::theme(this, brightness, density);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 16, 20, 20);
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(20);
    const QString title = QStringLiteral("%1 · %2").arg(
        brightness == Brightness::dark ? QStringLiteral("Dark") : QStringLiteral("Light"), toName(density));
    grid->addWidget(GalleryStage::heading(title), 0, 0, 1, 2);
    grid->addWidget(buttons(), 1, 0);
    grid->addWidget(toggles(), 2, 0);
    grid->addWidget(tiles(), 3, 0);
    grid->addWidget(fields(), 1, 1, 3, 1);
    grid->setRowStretch(4, 1);
}

QWidget* KitControlsPanel::buttons()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    for (int column = 0; column < int(kStates.size()); ++column)
        grid->addWidget(GalleryStage::caption(stateName(kStates[column])), 0, column + 1);
    const std::array<std::pair<KitButton::Variant, QString>, 4> variants{{
        {KitButton::Variant::primary, QStringLiteral("primary")},
        {KitButton::Variant::outline, QStringLiteral("outline")},
        {KitButton::Variant::ghost, QStringLiteral("ghost")},
        {KitButton::Variant::destructive, QStringLiteral("destructive")},
    }};
    int row = 1;
    const auto addRow = [&](const QString& name, const std::function<KitButton*()>& make) {
        grid->addWidget(GalleryStage::caption(name), row, 0);
        for (int column = 0; column < int(kStates.size()); ++column) {
            KitButton* button = make();
            button->setOnPressed([] {});
            switch (kStates[column]) {
            case State::hovered:
                _hovered.append(button);
                break;
            case State::pressed:
                _pressed.append(button);
                break;
            case State::focused:
                _keyboardFocused.append(button);
                break;
            case State::disabled:
                button->setEnabled(false);
                break;
            case State::rest:
                break;
            }
            grid->addWidget(button, row, column + 1, Qt::AlignLeft);
        }
        ++row;
    };
    for (const auto& [variant, name] : variants) {
        addRow(name, [variant, name] { return new KitButton(variant, name.left(1).toUpper() + name.mid(1)); });
    }
    for (KitButton::Variant variant : {KitButton::Variant::ghost, KitButton::Variant::primary}) {
        addRow(variant == KitButton::Variant::ghost ? QStringLiteral("icon, ghost") : QStringLiteral("icon, primary"),
               [variant] {
                   return new KitIconButton(variant, GalleryStage::refreshGlyph, 16, QStringLiteral("Refresh"));
               });
    }

    // Leading and trailing views, and a label that elides in a button held narrower than it.
    auto* views = new QHBoxLayout;
    views->setSpacing(10);
    auto* send = new KitButton(KitButton::Variant::primary, QStringLiteral("Send"));
    send->setLeading(new KitIcon(GalleryStage::sendGlyph, 16));
    views->addWidget(send);
    auto* more = new KitButton(KitButton::Variant::outline, QStringLiteral("More"));
    more->setTrailing(new KitIcon(GalleryStage::chevronDownGlyph, 16));
    views->addWidget(more);
    auto* narrow = new KitButton(KitButton::Variant::outline, QStringLiteral("A label longer than its button"));
    narrow->setFixedWidth(140);
    views->addWidget(narrow);
    auto* markup = new KitButton(KitButton::Variant::ghost, QStringLiteral("<b>x</b>"));
    views->addWidget(markup);
    views->addStretch();
    grid->addWidget(GalleryStage::caption(QStringLiteral("views")), row, 0);
    grid->addLayout(views, row, 1, 1, int(kStates.size()));
    return section(QStringLiteral("Buttons"), grid);
}

QWidget* KitControlsPanel::toggles()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    struct Sample {
        QString caption;
        bool value;
        State state;
    };
    const QList<Sample> samples{
        {QStringLiteral("off"), false, State::rest},
        {QStringLiteral("on"), true, State::rest},
        {QStringLiteral("hover"), true, State::hovered},
        {QStringLiteral("keyboard focus"), false, State::focused},
        {QStringLiteral("disabled off"), false, State::disabled},
        {QStringLiteral("disabled on"), true, State::disabled},
    };
    for (int i = 0; i < samples.size(); ++i) {
        auto* toggle = new KitSwitch(samples[i].value, {});
        toggle->setOnChanged([toggle](bool value) { toggle->setValue(value); });
        toggle->setAccessibleName(samples[i].caption);
        if (samples[i].state == State::hovered)
            _hovered.append(toggle);
        if (samples[i].state == State::focused)
            _keyboardFocused.append(toggle);
        toggle->setEnabled(samples[i].state != State::disabled);
        grid->addWidget(GalleryStage::caption(samples[i].caption), 0, i);
        grid->addWidget(toggle, 1, i, Qt::AlignLeft);
    }
    auto* avatars = new QHBoxLayout;
    avatars->setSpacing(12);
    const KitTheme* theme = KitThemeScope::maybeOf(this);
    for (qreal diameter : {40.0, 28.0}) {
        TextStyle style = diameter > 30 ? theme->typography.sans.md : theme->typography.sans.xs;
        style.color = theme->colors.mutedForeground;
        avatars->addWidget(new KitAvatar(diameter, QStringLiteral("Q"), style));
        auto* pictured = new KitAvatar(diameter, QStringLiteral("Q"), style);
        pictured->setImage(sampleImage());
        avatars->addWidget(pictured);
    }
    avatars->addStretch();
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    column->addLayout(grid);
    column->addWidget(GalleryStage::caption(QStringLiteral("avatars: initials, image")));
    column->addLayout(avatars);
    return section(QStringLiteral("Switches and avatars"), column);
}

QWidget* KitControlsPanel::tiles()
{
    auto* group = new KitTileGroup;
    struct Sample {
        QString title;
        QString subtitle;
        State state;
        bool selected;
    };
    const QList<Sample> samples{
        {QStringLiteral("At rest"), QStringLiteral("A subtitle long enough to wrap onto a second line in the tile"),
         State::rest, false},
        {QStringLiteral("Hovered"), {}, State::hovered, false},
        {QStringLiteral("Pressed"), {}, State::pressed, false},
        {QStringLiteral("Selected"), {}, State::rest, true},
        {QStringLiteral("Keyboard focus"), {}, State::focused, false},
        {QStringLiteral("Disabled"), QStringLiteral("Takes no input"), State::disabled, false},
    };
    for (const Sample& sample : samples) {
        auto* item = new KitItem;
        item->setPrefix(new KitIcon(GalleryStage::infoGlyph, 16));
        item->setTitle(KitItem::titleText(sample.title));
        if (!sample.subtitle.isEmpty())
            item->setSubtitle(KitItem::subtitleText(sample.subtitle));
        item->setSuffix(new KitIcon(GalleryStage::chevronDownGlyph, 16));
        auto* tile = new KitTile(item);
        tile->setOnPressed([] {});
        tile->setSelected(sample.selected);
        tile->setEnabled(sample.state != State::disabled);
        if (sample.state == State::hovered)
            _hovered.append(tile);
        if (sample.state == State::pressed)
            _pressed.append(tile);
        if (sample.state == State::focused)
            _keyboardFocused.append(tile);
        group->addTile(tile);
    }
    auto* column = new QVBoxLayout;
    column->addWidget(group);
    return section(QStringLiteral("Tile group"), column);
}

QWidget* KitControlsPanel::fields()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    int index = 0;
    const auto place = [&](QWidget* field) {
        grid->addWidget(field, index / 2, index % 2, Qt::AlignTop);
        ++index;
    };
    const auto field = [this](const QString& label, const QString& text, KitTextField::Size size) {
        auto* f = new KitTextField(new TextFieldController(text, this), size);
        f->setLabel(label);
        return f;
    };

    KitTextField* rest = field(QStringLiteral("At rest"), {}, KitTextField::Size::medium);
    rest->setHint(QStringLiteral("A hint, <b>x</b>"));
    rest->setDescription(QStringLiteral("A description below the box."));
    place(rest);
    _focused = field(QStringLiteral("Focused"), QStringLiteral("Typing here"), KitTextField::Size::medium);
    place(_focused);
    KitTextField* filled = field(QStringLiteral("Clearable"), QStringLiteral("Some text"), KitTextField::Size::medium);
    filled->setClearable(true);
    filled->setLeading(new KitIcon(GalleryStage::searchGlyph, 16));
    place(filled);
    KitTextField* error =
        field(QStringLiteral("In error"), QStringLiteral("not an address"), KitTextField::Size::medium);
    error->setInputKind(KitTextField::InputKind::email);
    error->setError(QStringLiteral("Enter a valid e-mail address."));
    place(error);
    KitTextField* disabled =
        field(QStringLiteral("Disabled"), QStringLiteral("Cannot change"), KitTextField::Size::medium);
    disabled->setDescription(QStringLiteral("Greyed with its label."));
    disabled->setEnabled(false);
    place(disabled);
    KitTextField* readOnly =
        field(QStringLiteral("Read-only"), QStringLiteral("Can select, not edit"), KitTextField::Size::medium);
    readOnly->setReadOnly(true);
    place(readOnly);
    KitTextField* password = field(QStringLiteral("Password"), QStringLiteral("secret"), KitTextField::Size::medium);
    password->setObscured(true);
    place(password);
    KitTextField* digits =
        field(QStringLiteral("Small, digits, at most 3"), QStringLiteral("42"), KitTextField::Size::small);
    digits->setInputKind(KitTextField::InputKind::digits, 3);
    digits->setTextAlignment(Qt::AlignCenter);
    place(digits);

    auto* area = new KitTextArea(
        new TextFieldController(
            QStringLiteral("A text area grows line by line\nup to its maximum\nof three lines\nand then scrolls."),
            this),
        1, 3);
    area->setLabel(QStringLiteral("Text area, 1 to 3 lines"));
    place(area);
    auto* readOnlyArea = new KitTextArea(new TextFieldController(QStringLiteral("Read-only lines"), this), 2, 3);
    readOnlyArea->setLabel(QStringLiteral("Read-only text area"));
    readOnlyArea->setReadOnly(true);
    place(readOnlyArea);
    return section(QStringLiteral("Text fields"), grid);
}

void KitControlsPanel::stage()
{
    for (QWidget* widget : std::as_const(_hovered))
        GalleryStage::hover(widget);
    for (QWidget* widget : std::as_const(_pressed))
        GalleryStage::press(widget);
    for (QWidget* widget : std::as_const(_keyboardFocused))
        GalleryStage::keyboardFocus(widget);
}

} // namespace qb
