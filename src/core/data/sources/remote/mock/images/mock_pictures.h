#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace qb {

// The pictures of the mock world, made inside the process: artwork and avatars drawn from their key
// (the same key draws the same picture, byte for byte, in every run) and the platform logos we bundle.
// Each is the encoded bytes an image host would answer.
struct MockPictures {
    static QByteArray artwork(QStringView slug);
    static QByteArray avatar(QStringView key);
    // The neutral picture of a person who has not chosen one.
    static QByteArray defaultAvatar();
    // The bundled logo of a platform by the name its address uses ("spotify"), or none.
    static std::optional<QByteArray> logo(QStringView name);
};

} // namespace qb
