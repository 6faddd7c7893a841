#include "core/data/sources/remote/mock/mock_contract.h"

namespace qb {

const QList<MockContract::ChangelogEntry>& MockContract::changelog()
{
    static const QList<ChangelogEntry> entries{
        {23, QStringLiteral("2026-09-21"),
         QStringLiteral("основания модерации, часть 3 из 3: поля профиля, удалённые модерацией (avatarRemoved, "
                        "nameRemoved, usernameRemoved), и сценарий мока moderated.")},
        {22, QStringLiteral("2026-09-21"),
         QStringLiteral("основания модерации, часть 2 из 3: тексты писем, удалённые модерацией (noteRemoved, "
                        "reactionMessageRemoved).")},
        {21, QStringLiteral("2026-09-21"),
         QStringLiteral("основания модерации, часть 1 из 3: закрытый аккаунт называет нарушенное правило (rule и "
                        "until рядом с ACCOUNT_SUSPENDED).")},
        {20, QStringLiteral("2026-09-18"),
         QStringLiteral("альбомы: конверт медиа и маршруты /media/v1, /shares/v2, /library/v2 и /mail/v2.")},
        {19, QStringLiteral("2026-09-16"), QStringLiteral("удаление аккаунта (запрос к сервису).")},
        {18, QStringLiteral("2026-09-15"), QStringLiteral("блокировки и жалобы (запрос к сервису).")},
        {17, QStringLiteral("2026-09-12"),
         QStringLiteral("модерация и удаление аккаунта стали реализуемыми: примитив человека с deleted, 403 "
                        "ACCOUNT_SUSPENDED, CONTENT_REJECTED на каждом маршруте с текстом, жалобы переживают "
                        "свои цели.")},
        {16, QStringLiteral("2026-09-10"), QStringLiteral("поиск и недавние треки Last.fm в композере.")},
        {15, QStringLiteral("2026-09-08"), QStringLiteral("у каждой ссылки на платформу свои метаданные.")},
        {14, QStringLiteral("2026-09-07"), QStringLiteral("владелец мок-мира начинает без выбранной платформы.")},
        {13, QStringLiteral("2026-09-05"),
         QStringLiteral("словарь вайбов сужен до шести токенов (старое письмо с выбывшим токеном читается как "
                        "письмо без вайба).")},
        {12, QStringLiteral("2026-09-03"),
         QStringLiteral("мок обслуживает каждый маршрут, в том числе появившиеся до контракта (introspect, "
                        "register, platforms, обновление профиля, слот загрузки, push-токены).")},
        {11, QStringLiteral("2026-09-01"), QStringLiteral("маршруты подключения Last.fm.")},
        {10, QStringLiteral("2026-08-31"),
         QStringLiteral("профиль берётся из токена личности при регистрации (запрос к сервису).")},
        {9, QStringLiteral("2026-08-29"), QStringLiteral("username как адрес: 409 USERNAME_TAKEN и алфавит username.")},
        {8, QStringLiteral("2026-08-28"), QStringLiteral("задержка автоархива библиотеки в профиле.")},
        {7, QStringLiteral("2026-08-26"), QStringLiteral("PATCH /users/v1 отвечает 204 без тела.")},
        {6, QStringLiteral("2026-08-25"),
         QStringLiteral("слот загрузки аватара и его использование в обновлении профиля.")},
        {5, QStringLiteral("2026-08-24"), QStringLiteral("необязательный флаг trending у трека.")},
        {4, QStringLiteral("2026-08-22"),
         QStringLiteral("пагинация через limit, cursor и nextCursor, rootId у ответов; версия, ченджлог и "
                        "нормализованные даты в выгрузке.")},
        {3, QStringLiteral("2026-08-21"), QStringLiteral("доменная грамматика маршрутов и результатов.")},
        {2, QStringLiteral("2026-08-20"),
         QStringLiteral("синхронизация с изменениями боевого сервиса: асинхронное разрешение со status, "
                        "необязательные метаданные, фильтры библиотеки.")},
        {1, QStringLiteral("2026-08-19"),
         QStringLiteral("первая выгрузка: мок как транспорт с JSON-писателями и читателями клиента.")},
    };
    return entries;
}

} // namespace qb
