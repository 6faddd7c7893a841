/*
 * Lays out the settings tiles of the profile screens in two fixed-width columns and shows them
 * through showParts. showParts calls buildProfileParts once per panel with that panel's language,
 * so each call must create its own widgets. Tiles whose state comes from use, such as the asking
 * row, are built at rest and then activated in code. The callbacks given to them are empty, so the
 * page changes no account.
 */
#include "profile_page.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/app_texts.h"
#include "desktop_kit/kit_icon.h"
#include "features/profile/screens/choice_tile.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/identity_tile.h"
#include "features/profile/screens/settings_door.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_question.h"
#include "gallery_stage.h"
#include "parts_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kProfileColumn = 380;
constexpr int kNarrowDoor = 240;
constexpr char32_t kPaletteGlyph = LucideGlyph::palette;
constexpr char32_t kMusicGlyph = LucideGlyph::music;

SettingsDoor* door(char32_t icon, const QString& title, std::optional<QString> value, bool selected = false)
{
    return new SettingsDoor(
        {.prefix = new KitIcon(icon, 20), .title = title, .value = std::move(value), .selected = selected});
}

// The tile comes back at rest; callers that want the question open activate its row afterwards.
// `busy` and `holdToConfirm` are passed straight on and don't open it.
ConfirmTile* deleteRow(bool ru, bool holdToConfirm, bool busy)
{
    return new ConfirmTile(
        {.icon = LucideGlyph::trash2,
         .label = ru ? QStringLiteral("Удалить аккаунт") : QStringLiteral("Delete account"),
         .question = ru ? QStringLiteral("Удалить аккаунт?") : QStringLiteral("Delete the account?"),
         .body = ru ? QStringLiteral("Это нельзя отменить.") : QStringLiteral("This cannot be undone."),
         .confirmLabel = ru ? QStringLiteral("Удалить") : QStringLiteral("Delete"),
         .onConfirm = [] {},
         .busy = busy,
         .holdToConfirm = holdToConfirm});
}

void buildProfileParts(QVBoxLayout* page, QLocale::Language locale)
{
    // Any language but Russian gets the English texts. The tiles and AppTexts take the
    // application's own Language, so the locale is mapped once here.
    const bool ru = locale == QLocale::Russian;
    const Language language = ru ? Language::ru : Language::en;
    auto* row = new QHBoxLayout;
    row->setSpacing(32);

    auto* left = new QVBoxLayout;
    left->addWidget(GalleryStage::caption(QStringLiteral("Root list: identity, doors, one selected")));
    auto* identity = new IdentityTile([] {});
    // Applied with an empty first argument, so the tile shows its state without that data, in the
    // panel's language.
    identity->apply(std::nullopt, language);
    left->addWidget(new SettingsGroup(std::nullopt, {identity}));
    left->addWidget(new SettingsGroup(
        std::nullopt,
        {door(kMusicGlyph, AppTexts::settingsTitle(Routes::profilePlatformPicker, language), QStringLiteral("Spotify")),
         door(kPaletteGlyph, AppTexts::settingsTitle(Routes::profileAppearance, language),
              ru ? QStringLiteral("Тёмная") : QStringLiteral("Dark"), true)}));
    left->addWidget(GalleryStage::caption(QStringLiteral("A value that does not fit stacks")));
    // The same door as above with a longer value, in 240 px instead of the column's 380, which
    // leaves too little room for title and value on one line.
    auto* narrow = new SettingsGroup(
        std::nullopt, {door(kMusicGlyph, AppTexts::settingsTitle(Routes::profilePlatformPicker, language),
                            QStringLiteral("YouTube Music"))});
    narrow->setFixedWidth(kNarrowDoor);
    left->addWidget(narrow);
    left->addStretch();
    // A layout can't be given a fixed width, so a plain widget carries it and keeps the column at
    // 380 px.
    auto* leftColumn = new QWidget;
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(kProfileColumn);
    row->addWidget(leftColumn);

    auto* right = new QVBoxLayout;
    right->addWidget(GalleryStage::caption(QStringLiteral("Choices under a caption")));
    right->addWidget(new SettingsGroup(
        ru ? QStringLiteral("Тема") : QStringLiteral("Theme"),
        {new ChoiceTile({.title = ru ? QStringLiteral("Светлая") : QStringLiteral("Light")}),
         new ChoiceTile({.title = ru ? QStringLiteral("Тёмная") : QStringLiteral("Dark"), .selected = true})}));
    right->addWidget(GalleryStage::caption(QStringLiteral("Confirm row at rest, then asking")));
    right->addWidget(deleteRow(ru, false, false));
    // A second tile, because one tile can't show both rest and question in the same shot.
    auto* asking = deleteRow(ru, false, false);
    right->addSpacing(12);
    right->addWidget(asking);
    // Opens the question without a click, so the state is there when the page first shows.
    asking->row()->activate();
    right->addWidget(GalleryStage::caption(QStringLiteral("Held to confirm, busy")));
    // Built idle, activated and only then set busy, so the tile goes busy from its open question
    // rather than starting out that way. `busy` is therefore false in the call.
    auto* held = deleteRow(ru, true, false);
    right->addWidget(held);
    held->row()->activate();
    held->setBusy(true);
    right->addWidget(GalleryStage::caption(QStringLiteral("Question, busy")));
    // This question stands by itself, without a row to open it, so it can be busy from the start.
    right->addWidget(new SettingsQuestion({.title = ru ? QStringLiteral("Выйти?") : QStringLiteral("Sign out?"),
                                           .primaryLabel = ru ? QStringLiteral("Выйти") : QStringLiteral("Sign out"),
                                           .busy = true}));
    right->addStretch();
    auto* rightColumn = new QWidget;
    rightColumn->setLayout(right);
    rightColumn->setFixedWidth(kProfileColumn);
    row->addWidget(rightColumn);
    // Takes up surplus width, so both columns keep to the left.
    row->addStretch();
    page->addLayout(row);
}

} // namespace

int showProfileParts(QTextStream& out, const QString& screenshot, int okCode)
{
    return showParts(QStringLiteral("Quillbay profile parts"), buildProfileParts, out, screenshot, okCode);
}

} // namespace qb
