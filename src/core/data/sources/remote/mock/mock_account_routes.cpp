#include "core/data/sources/remote/mock/mock_account_routes.h"

#include "core/data/models/json_fields.h"
#include "core/data/models/platform.h"
#include "core/data/sources/remote/mock/mock_replies.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "features/profile/models/profile_rules.h"

namespace qb {

namespace {

using namespace std::chrono_literals;

const QStringList& avatarContentTypes()
{
    static const QStringList types{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                   QStringLiteral("image/webp")};
    return types;
}

const QList<Platform>& platforms()
{
    static const QList<Platform> list{
        {QStringLiteral("SPOTIFY"), QStringLiteral("Spotify"), mockUrl(u"/logos/spotify.png"), 1},
        {QStringLiteral("APPLE_MUSIC"), QStringLiteral("Apple Music"), mockUrl(u"/logos/apple_music.png"), 2},
        {QStringLiteral("YOUTUBE_MUSIC"), QStringLiteral("YouTube Music"), mockUrl(u"/logos/youtube_music.png"), 3},
        {QStringLiteral("YANDEX"), QStringLiteral("Yandex Music"), mockUrl(u"/logos/yandex.png"), 4},
        {QStringLiteral("DEEZER"), QStringLiteral("Deezer"), mockUrl(u"/logos/deezer.png"), 5},
        {QStringLiteral("TIDAL"), QStringLiteral("Tidal"), mockUrl(u"/logos/tidal.png"), 6},
    };
    return list;
}

std::optional<QString> trimmedText(const MockRouteRequest& request, const char* key)
{
    const std::optional<QString> text = request.field<QString>(key);
    return text ? std::optional(text->trimmed()) : std::nullopt;
}

JsonValue introspection(const MockWorld& world)
{
    JsonValue answer = JsonValue::object();
    answer["uid"] = toJsonText(world.me().id);
    answer["user"] = world.me().toJson();
    return answer;
}

JsonValue platformEnvelope(const MockRouteRequest& request)
{
    return MockReplies::pageEnvelope(MockReplies::jsonItems(platforms()), request);
}

JsonValue avatarSlot(MockWorld& world, const QString& contentType)
{
    const MockWorld::AvatarSlot slot = world.avatarUploadSlot(contentType);
    JsonValue answer = JsonValue::object();
    answer["uploadUrl"] = toJsonText(slot.uploadUrl);
    answer["expiresIn"] = 300;
    answer["objectKey"] = toJsonText(slot.objectKey);
    answer["objectUrl"] = toJsonText(slot.objectUrl);
    answer["contentType"] = toJsonText(contentType);
    return answer;
}

MockRouteResponse receiveAvatar(MockWorld& world, const MockRouteRequest& request)
{
    const QString contentType = request.contentType.value_or(QStringLiteral("application/octet-stream"));
    if (!world.receiveAvatarUpload(request.pathParams.value(QStringLiteral("upload")), contentType, request.bytes))
        return MockReplies::notFound(QStringLiteral("Upload slot not found"));
    return {.status = 200, .body = std::nullopt};
}

MockRouteResponse introspect(MockWorld& world, const MockRouteRequest&)
{
    if (world.accountDeleted()) {
        return MockReplies::error(401, QStringLiteral("USER_NOT_REGISTERED"),
                                  QStringLiteral("User is authenticated but not registered in this application."));
    }
    return {.status = 200, .body = introspection(world)};
}

MockRouteResponse registerUser(MockWorld& world, const MockRouteRequest&)
{
    world.registerAgain();
    return MockRouteResponse::noContent;
}

MockRouteResponse deleteAccount(MockWorld& world, const MockRouteRequest&)
{
    world.deleteAccount();
    return MockRouteResponse::noContent;
}

MockRouteResponse listPlatforms(MockWorld&, const MockRouteRequest& request)
{
    return {.status = 200, .body = platformEnvelope(request)};
}

MockRouteResponse updateProfile(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QString> username = trimmedText(request, "username");
    const std::optional<QString> name = trimmedText(request, "name");
    const bool avatarGiven = request.hasField("avatarUrl");
    const std::optional<QString> avatarUrl = request.field<QString>("avatarUrl");
    const std::optional<QString> primaryPlatformId = request.field<QString>("primaryPlatformId");
    const bool hoursGiven = request.hasField("libraryAutoArchiveAfterHours");
    const std::optional<qint64> hours = request.field<qint64>("libraryAutoArchiveAfterHours");

    if (!username && !name && !primaryPlatformId && !avatarGiven && !hoursGiven)
        return MockReplies::invalid(QStringLiteral("At least one profile field is required"));
    if (hours && (*hours < 0 || *hours > 8760))
        return MockReplies::invalid(QStringLiteral("libraryAutoArchiveAfterHours must be between 0 and 8760"));
    if (username) {
        if (ProfileRules::checkUsername(*username))
            return MockReplies::invalid(QStringLiteral("username must be 4-12 characters of [a-z0-9._]"));
        if (world.isUsernameTaken(*username))
            return MockReplies::error(409, QStringLiteral("USERNAME_TAKEN"),
                                      QStringLiteral("Username is already taken"));
    }
    // Counted in UTF-16 code units, as the profile editor counts.
    if (name && (name->size() < 2 || name->size() > 16))
        return MockReplies::invalid(QStringLiteral("name must be 2-16 characters"));
    if (std::optional<MockRouteResponse> rejected = MockReplies::rejectedText({username, name}))
        return *rejected;
    if (avatarUrl) {
        if (const std::optional<QString> objection = world.avatarObjection(*avatarUrl))
            return MockReplies::invalid(*objection);
    }

    UpdateProfileRequest update{.username = username, .name = name, .primaryPlatformId = primaryPlatformId};
    // A key with null clears its field; a missing key leaves it alone.
    if (avatarGiven)
        update.avatarUrl = avatarUrl;
    if (hoursGiven)
        update.libraryAutoArchiveAfterHours = hours;
    world.updateProfile(update);
    return MockRouteResponse::noContent;
}

MockRouteResponse createAvatarSlot(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QString> contentType = request.field<QString>("contentType");
    if (!contentType || !avatarContentTypes().contains(*contentType)) {
        return MockReplies::invalid(QStringLiteral("contentType must be one of ") +
                                    avatarContentTypes().join(QStringLiteral(", ")));
    }
    return {.status = 200, .body = avatarSlot(world, *contentType)};
}

// The push token of a registration or removal; none when absent or empty.
std::optional<QString> pushToken(const MockRouteRequest& request)
{
    const std::optional<QString> token = request.field<QString>("token");
    return token && !token->isEmpty() ? token : std::nullopt;
}

MockRouteResponse addPushToken(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QString> token = pushToken(request);
    if (!token)
        return MockReplies::invalid(QStringLiteral("token is required"));
    world.addFcmToken(*token);
    return MockRouteResponse::noContent;
}

MockRouteResponse removePushToken(MockWorld& world, const MockRouteRequest& request)
{
    const std::optional<QString> token = pushToken(request);
    if (!token)
        return MockReplies::invalid(QStringLiteral("token is required"));
    world.removeFcmToken(*token);
    return MockRouteResponse::noContent;
}

JsonValue pushTokenExample(bool withPlatform)
{
    JsonValue example = JsonValue::object();
    example["token"] = "device-push-token";
    if (withPlatform)
        example["platform"] = "IOS";
    return example;
}

} // namespace

QList<MockRoute> MockAccountRoutes::build()
{
    return {
        {
            .method = QStringLiteral("PUT"),
            .path = QStringLiteral("/uploads/avatars/{upload}"),
            .summary =
                QStringLiteral("Принимает файл аватара по одноразовой ссылке. Живёт вне /api, как настоящее хранилище, "
                               "чтобы в моке ни один байт выдуманного мира не уходил в сеть."),
            .latency = 400ms,
            .status = 200,
            .documented = false,
            .handler = receiveAvatar,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/auth/v1/introspect"),
            .summary = QStringLiteral(
                "Проверяет токен и отвечает uid вместе со всем профилем; другого маршрута, читающего профиль, "
                "нет. Владелец мок-мира — тот же человек, что и строка «я» в почте. Поле профиля, удалённое "
                "модерацией, заменяется значением по умолчанию (сгенерированный аватар; имя = username; "
                "сгенерированный username), а рядом приходит правило: avatarRemoved, nameRemoved или "
                "usernameRemoved (например, имя «you» с nameRemoved «impersonation»). Отметка держится, пока "
                "человек не заполнит поле: PATCH /users/v1 с этим полем (и avatarUrl: null) снимает её, а "
                "клиент показывает под полем в редакторе профиля надгробие с правилом и тем, куда обжаловать."),
            .latency = 250ms,
            .status = 200,
            .responseExample = [](MockWorld& world) { return introspection(world); },
            .errors = QStringLiteral(
                "401 USER_NOT_REGISTERED — после DELETE /users/v1, пока не вызван register; 403 "
                "ACCOUNT_SUSPENDED — аккаунт закрыт модерацией: клиент не регистрируется, а показывает строку "
                "с адресом поддержки; может прийти с любого маршрута, несёт rule (обязательно) и until "
                "(необязательно); мок в это состояние не входит."),
            .handler = introspect,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/auth/v1/register"),
            .summary = QStringLiteral(
                "Регистрирует пользователя. В моке пользователь уже существует, поэтому маршрут идемпотентен, "
                "а после удаления аккаунта заводит владельца заново как новичка."),
            .latency = 300ms,
            .status = 204,
            .handler = registerUser,
        },
        {
            .method = QStringLiteral("DELETE"),
            .path = QStringLiteral("/users/v1"),
            .summary = QStringLiteral(
                "Удаляет аккаунт навсегда, без льготного периода: профиль, сохранённые аватары, библиотеку и "
                "переписки, push-токены, связь с Last.fm, дружбы и инвайты, а также пользователя в сервисе "
                "идентификации, так что следующий вход с этим e-mail — новая регистрация. При входе через Apple "
                "клиент сам отзывает токены провайдера перед этим запросом. Доставленные письма остаются у "
                "получателей; отправитель в них становится человеком только с id и deleted: true. Такой человек "
                "не корреспондент: его нет среди корреспондентов, у него нет переписки, а жалоба или блокировка "
                "на него отвечают 404 (на само письмо пожаловаться можно). Его блокировки уходят вместе с ним, "
                "как и строки о нём в чужих списках блокировок. Жалобы остаются в обе стороны, жалующийся "
                "обезличивается. Его инвайт-ссылки перестают работать."),
            .latency = 600ms,
            .status = 204,
            .handler = deleteAccount,
        },
        {
            .method = QStringLiteral("GET"),
            .path = QStringLiteral("/platforms/v1"),
            .summary =
                QStringLiteral("Каталог музыкальных платформ, чтобы клиент не держал список в коде; id — те же, что в "
                               "platformId ссылок на медиа."),
            .latency = 200ms,
            .status = 200,
            .responseExample = [](MockWorld&) { return platformEnvelope({}); },
            .handler = listPlatforms,
        },
        {
            .method = QStringLiteral("PATCH"),
            .path = QStringLiteral("/users/v1"),
            .summary = QStringLiteral(
                "Частичное обновление профиля любым подмножеством пяти ключей; ответ 204 без тела, как у "
                "боевого сервиса; клиент сам вливает отправленные поля в своё состояние. avatarUrl принимает "
                "только objectUrl собственного слота пользователя из POST /files/v1/avatars/upload-url, уже "
                "загруженный: изображение одного из трёх типов не больше 5 МБ; null убирает фото, и сервер "
                "ставит на его место сгенерированное. username — от 4 до 12 символов [a-z0-9._], имя — от 2 до "
                "16, оба после обрезки пробелов; занятый username отвечает 409 USERNAME_TAKEN, собственный "
                "занятым не считается. libraryAutoArchiveAfterHours — задержка автоархива библиотеки в целых "
                "часах (0–8760); null убирает её (архив только вручную), это значение нового человека. "
                "Отсутствующий ключ не трогает поле, ключ с null очищает его: три состояния, как у avatarUrl. "
                "Значение — число, а не токен пресета: пресеты (день, неделя, месяц) — словарь клиента. Поле в "
                "теле снимает отметку модерации с этого же поля."),
            .latency = 300ms,
            .status = 204,
            .requestExample =
                JsonValue{{"name", "Alex"}, {"primaryPlatformId", "SPOTIFY"}, {"libraryAutoArchiveAfterHours", 168}},
            .errors = QStringLiteral(
                "422 VALIDATION_ERROR — пустое тело, username или имя не той длины, username вне алфавита, "
                "avatarUrl не из загруженного слота пользователя, не изображение или больше 5 МБ, часы не целые "
                "или вне 0–8760; 409 USERNAME_TAKEN; 422 CONTENT_REJECTED — имя, username или картинку отверг "
                "фильтр сервера."),
            .handler = updateProfile,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/files/v1/avatars/upload-url"),
            .summary = QStringLiteral(
                "Слот загрузки аватара: PUT байтов на одноразовый uploadUrl (вне API, действует expiresIn "
                "секунд), затем objectUrl, и только он, уходит как avatarUrl в PATCH /users/v1. Клиент шлёт "
                "квадратный JPEG 1024 пикселя."),
            .latency = 200ms,
            .status = 200,
            .requestExample = JsonValue{{"contentType", "image/jpeg"}},
            .responseExample = [](MockWorld& world) { return avatarSlot(world, QStringLiteral("image/jpeg")); },
            .errors = QStringLiteral("422 VALIDATION_ERROR — другой тип содержимого."),
            .handler = createAvatarSlot,
        },
        {
            .method = QStringLiteral("POST"),
            .path = QStringLiteral("/notifications/v1/fcm-token"),
            .summary = QStringLiteral("Регистрирует push-токен устройства; пушей не шлёт ни мок, ни сервис."),
            .latency = 200ms,
            .status = 204,
            .requestExample = pushTokenExample(true),
            .handler = addPushToken,
        },
        {
            .method = QStringLiteral("DELETE"),
            .path = QStringLiteral("/notifications/v1/fcm-token"),
            .summary = QStringLiteral("Удаляет push-токен устройства (push-уведомления выключены)."),
            .latency = 200ms,
            .status = 204,
            .requestExample = pushTokenExample(false),
            .handler = removePushToken,
        },
    };
}

} // namespace qb
