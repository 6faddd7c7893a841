#pragma once

#include "desktop_kit/by_width.h"
#include "desktop_kit/kit_accessible.h"
#include "toolkit/text_style.h"

#include <QWidget>
#include <memory>
#include <optional>

class QTextLayout;

namespace qb {

// The subtitle of a media card as one laid-out text of at most two lines: the subtitle in its style,
// then, with facts, " · " muted, the facts glyph at 12 px centred on the line, a space and the facts
// muted. Format runs of one plain text: nothing in it is read as markup. Assistive technology reads the
// subtitle and the facts, without the glyph.
class MediaFactsLine : public QWidget, public KitReadableText {
    Q_OBJECT
public:
    static constexpr int maxLines = 2;
    static constexpr qreal glyphSize = 12;

    struct Content {
        QString subtitle;
        TextStyle subtitleStyle;
        std::optional<QString> facts;
        char32_t glyph = 0;
        TextStyle mutedStyle;
        QColor glyphColor;

        bool operator==(const Content&) const = default;
    };

    explicit MediaFactsLine(QWidget* parent = nullptr);
    void setContent(Content content);

    // The whole text as laid out, glyph included.
    QString text() const;
    QString readableText() const override;
    // The last line drawn at `width` when text is left over there: what is left, cut short with an
    // ellipsis, every run in its own style. None when the whole text fits.
    std::unique_ptr<QTextLayout> cutLine(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out at one width, and its last line cut short when it is needed: asked for by every
    // measure and paint, made again only when the width or the content changes.
    struct Laid {
        std::shared_ptr<QTextLayout> layout;
        qreal height = 0;
        // Made by the first paint at the width.
        std::optional<std::shared_ptr<QTextLayout>> cut;
    };
    Laid& laidAt(int width) const;

    Content _content;
    mutable ByWidth<Laid> _laid;
    mutable std::optional<QSize> _hint;
};

} // namespace qb
