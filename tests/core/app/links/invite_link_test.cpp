/*
 * Pins down which addresses count as invites and which token they yield. A table of addresses goes
 * through tokenOf(), which reduces a parsed link to its token, so that one comparison covers
 * accepted and refused input alike. Pasted text, equality and hashing are checked apart from the
 * table.
 */
#include "core/app/links/invite_link.h"
#include "support/qt_printers.h"

#include <QSet>
#include <gtest/gtest.h>

namespace qb {
namespace {

// A refused address comes back as nullopt, so the table states it in the same column as a token.
std::optional<QString> tokenOf(const QString& uri)
{
    const std::optional<InviteLink> link = InviteLink::parse(QUrl(uri));
    return link ? std::optional(link->token) : std::nullopt;
}

// With the quillbay scheme the host counts as a segment; with http and https it does not, so a web
// host named "invite" leads to no token. The first marker wins: the path /i/invite/AbC gives
// "invite", not "AbC".
TEST(InviteLink, ReadsTheTokenAfterTheFirstInviteSegment)
{
    const QString token = QStringLiteral("AbC-123");
    // 64 characters is the longest token accepted; the row that appends "y" has 65 and is refused.
    const QString longest(64, u'x');
    const struct {
        QString uri;
        std::optional<QString> token;
    } cases[] = {
        {"quillbay://invite/AbC-123", token},
        {"quillbay://i/AbC-123", token},
        {"QUILLBAY://INVITE/AbC-123", token},
        {"quillbay:invite/AbC-123", token},
        {"quillbay://open/invite/AbC-123", token},
        {"https://quillbay.example/i/AbC-123", token},
        {"http://anyhost.test/invite/AbC-123/", token},
        {"https://x.test/x/y/invite/AbC-123?ref=1#top", token},
        {"https://x.test/invite/AbC-123/more/segments", token},
        {"https://x.test/i/invite/AbC", "invite"},
        {"https://x.test/invite/AbC%2D123", token},
        {"https://x.test/invite/" + longest, longest},
        // No token.
        {"https://x.test/I/AbC-123", std::nullopt},
        {"https://x.test/Invite/AbC-123", std::nullopt},
        {"https://x.test/invite", std::nullopt},
        {"https://x.test/invite/", std::nullopt},
        {"https://invite/AbC-123", std::nullopt},
        {"https://x.test/invite/" + longest + "y", std::nullopt},
        {"https://x.test/invite/Ab_C", std::nullopt},
        {"https://x.test/invite/Ab.C", std::nullopt},
        {"https://x.test/invite/Ab%20C", std::nullopt},
        {"https://x.test/invite/Ab%2FC", std::nullopt},
        {"https://x.test/invite/%C3%A9", std::nullopt},
        {"ftp://x.test/invite/AbC-123", std::nullopt},
        {"mailto:invite/AbC-123", std::nullopt},
        {"AbC-123", std::nullopt},
        {"invite/AbC-123", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenOf(c.uri), c.token) << c.uri.toStdString();
}

TEST(InviteLink, PastedTextIsTrimmedAndMustBeAUri)
{
    EXPECT_EQ(InviteLink::parseText(QStringLiteral("  \nhttps://quillbay.example/i/AbC-123 \r\n\t")),
              InviteLink{QStringLiteral("AbC-123")});
    EXPECT_EQ(InviteLink::parseText(QStringLiteral("AbC-123")), std::nullopt);
    // Trimming touches the ends only, so a space within the token still refuses the text.
    EXPECT_EQ(InviteLink::parseText(QStringLiteral("https://quillbay.example/i/AbC 123")), std::nullopt);
    // The bracket is never closed, which makes the host invalid although the path looks like an
    // invite.
    EXPECT_EQ(InviteLink::parseText(QStringLiteral("https://[bad/i/AbC-123")), std::nullopt);
    EXPECT_EQ(InviteLink::parseText(QString()), std::nullopt);
}

TEST(InviteLink, IsItsToken)
{
    const InviteLink link{QStringLiteral("AbC-123")};
    EXPECT_EQ(link.toString(), QStringLiteral("InviteLink(AbC-123)"));
    EXPECT_EQ(link, InviteLink{QStringLiteral("AbC-123")});
    EXPECT_NE(link, InviteLink{QStringLiteral("abc-123")});
    // Equal links must hash alike, or the set below could hold both.
    EXPECT_EQ(qHash(link), qHash(QStringLiteral("AbC-123")));
    EXPECT_EQ(QSet<InviteLink>({link, InviteLink{QStringLiteral("AbC-123")}}).size(), 1);
}

} // namespace
} // namespace qb
