#pragma once

#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"

#include <QString>
#include <functional>
#include <optional>

namespace qb {

class TitledValue;

// A tile that opens a settings page: the prefix, the title with its value, the subtitle and a forward
// chevron. Announced as a button named by its title and value, selected while its page is open beside.
class SettingsDoor : public KitTile {
    Q_OBJECT
public:
    static constexpr char32_t chevronGlyph = 57455;

    struct Options {
        QWidget* prefix = nullptr;
        QString title = {};
        KitText::StyleOf titleStyle = {};
        std::optional<QString> subtitle = {};
        KitText::StyleOf subtitleStyle = {};
        std::optional<QString> value = {};
        bool selected = false;
        std::function<void()> onPress = {};
        // Told true while the door is hovered or pressed and false otherwise.
        std::function<void(bool)> onHoverChange = {};
    };

    explicit SettingsDoor(Options options, QWidget* parent = nullptr);

    TitledValue* titled() const { return _titled; }
    QString title() const;
    std::optional<QString> value() const;
    std::optional<QString> subtitle() const;
    void setTitle(const QString& title);
    void setValue(const std::optional<QString>& value);
    // None hides it.
    void setSubtitle(const std::optional<QString>& subtitle);
    void setPrefix(QWidget* prefix);

    QString accessibleText() const override;

private:
    TitledValue* _titled;
    KitText::StyleOf _subtitleStyle;
    KitText* _subtitle = nullptr;
};

} // namespace qb
