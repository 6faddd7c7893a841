#include "core/data/sources/remote/mock/mock_contract.h"

#include "core/data/sources/remote/mock/mock_backend.h"
#include "core/data/sources/remote/mock/mock_world.h"

#include <QRegularExpression>

namespace qb {

namespace {

// Bumped with every change of the document's structure, together with a changelog entry.
constexpr auto kVersionLine = "Версия контракта: **v23** (отпечаток структуры `2984d9c7f6a31cc3f7f35820ca20e690`).";

const QStringList& preamble()
{
    static const QStringList lines{
        QStringLiteral("Сгенерировано клиентом из мок-бэка (MockContract.markdown)."),
        QStringLiteral("Мок и клиент делят одни `toJson`/`fromJson` - примеры ниже это живой контракт,"),
        QStringLiteral("а не документация по мотивам. Выгрузка детерминирована (даты примеров"),
        QStringLiteral("нормализованы в `2026-01-01T12:00:00.000Z`): два экспорта одной версии совпадают"),
        QStringLiteral("побайтово, diff двух выгрузок = diff контракта."),
    };
    return lines;
}

// Each bullet is its lines; the first gets the marker, the rest an indent of two blanks.
using Bullets = QList<QStringList>;

Bullets basics(const QString& apiBaseUrl)
{
    return {
        {QStringLiteral("База: `") + apiBaseUrl + QLatin1Char('`')},
        {QStringLiteral("Авторизация: `Authorization: Bearer <firebase id token>` на каждом запросе.")},
        {QStringLiteral("Даты: ISO-8601 в UTC (`2026-01-01T12:00:00.000Z`).")},
        {QStringLiteral("Enum-поля: name-токены (`vibe`: sadness | peacefulness | tenderness |"),
         QStringLiteral("joy | power | tension; `reaction`: skip | maybe | good | fire).")},
        {QStringLiteral("Ошибки: RFC 7807 Problem Details -"),
         QStringLiteral(R"(`{"type": "about:blank", "status": 422, "code": "VALIDATION_ERROR", "detail": "..."}`.)")},
    };
}

const Bullets& grammar()
{
    static const Bullets bullets{
        {QStringLiteral("Пути `/{домен}/v{N}/...` под `/api`. Домены - сущности бэкенда, а не экраны клиента (media,"),
         QStringLiteral(
             "shares, library, mail, invites, visits, moderation, а также auth, users, files, notifications,"),
         QStringLiteral("platforms, lastfm, tracks). Версия у каждого домена своя и растёт только при ломающем"),
         QStringLiteral("изменении формы, поэтому `/shares/v2` и `/invites/v1` живут рядом.")},
        {QStringLiteral(R"(Коллекции всегда приходят в конверте `{"items": [...]}`.)")},
        {QStringLiteral("Пагинация: GET коллекции принимает `limit` и `cursor`; пока остаток не выдан целиком, рядом"),
         QStringLiteral("с `items` приходит `nextCursor`, его отсутствие означает конец. Сервер вправе ставить свой"),
         QStringLiteral("потолок страницы и без `limit`, поэтому клиент всегда идёт по `nextCursor` до конца.")},
        {QStringLiteral("Создание - POST в коллекцию, ответ 201 с созданным ресурсом.")},
        {QStringLiteral("PATCH ресурса подмножеством полей отвечает 200 с обновлённым ресурсом, чтобы клиент сверил"),
         QStringLiteral("оптимистичное состояние без повторного чтения.")},
        {QStringLiteral("PUT и DELETE значения-подресурса (реакция письма) отвечают 200 с обновлённым родителем;"),
         QStringLiteral("PUT заменяет значение целиком.")},
        {QStringLiteral("Нераспознанный id отвечает 404 `NOT_FOUND`, невалидное тело - 422 `VALIDATION_ERROR`.")},
        {QStringLiteral("Необязательные ключи опускаются и никогда не приходят как null; пустая строка вместо"),
         QStringLiteral("отсутствующих данных не отправляется.")},
        {QStringLiteral("Ответы GET клиент кэширует, поэтому GET-ручки идемпотентны.")},
    };
    return bullets;
}

const Bullets& invariants()
{
    static const Bullets bullets{
        {QStringLiteral(
             R"(Медиа - трек или альбом в конверте `{"kind": "track" | "album", "track" | "album": {...}}`:)"),
         QStringLiteral("`kind` есть всегда, ключ нагрузки ровно один, и внутри нагрузки `kind` не повторяется."),
         QStringLiteral("Письма, строки библиотеки и ответы в переписке несут этот конверт на своём верхнем уровне."),
         QStringLiteral("У альбомов нет ссылки YouTube.")},
        {QStringLiteral("Разрешение медиа асинхронное: у каждого элемента внутри нагрузки есть `status` (ready |"),
         QStringLiteral("pending | failed). Пока он не ready, нет `name`, `artistName`, `artworkUrl` и полей вида"),
         QStringLiteral("(`durationSeconds` трека; `trackCount` и `releaseDate` альбома); `id`, `sourcePlatformId`"),
         QStringLiteral("и ссылка исходной платформы есть с первого ответа.")},
        {QStringLiteral("Письма (shares) живут в одном пространстве id: строка библиотеки и ответ в переписке с одним"),
         QStringLiteral("id - одно и то же письмо, и любое изменение письма идёт через `/shares/v2`.")},
        {QStringLiteral(R"(Человек - примитив `{"id", "name"?, "avatarUrl"?, "deleted"?}`. Удаливший аккаунт)"),
         QStringLiteral(R"(остаётся в чужих письмах как `{"id", "deleted": true}`: id сохраняется, чтобы письма)"),
         QStringLiteral("группировались, имени и аватара нет вовсе, а слово для такого человека выбирает клиент"),
         QStringLiteral("(приложение двуязычное).")},
        {QStringLiteral("Собственный корреспондент (своя переписка и полка) имеет фиксированный id `me`; письмо"),
         QStringLiteral("самому себе узнаётся по отправителю `me`, отдельного флага нет.")},
        {QStringLiteral("Блокировка односторонняя и невидимая, дружба остаётся. У блокирующего заблокированного нет"),
         QStringLiteral("среди корреспондентов, переписка с ним читается пустым списком, а его письма скрыты в обеих"),
         QStringLiteral("половинах библиотеки (не удалены: разблокировка возвращает их вместе с реакциями)."),
         QStringLiteral("У заблокированного ничего не меняется: отправка отвечает 201, но доставка подавлена"),
         QStringLiteral("навсегда, и после разблокировки тоже. Флага блокировки у корреспондента нет;"),
         QStringLiteral("заблокированных показывает только `/mail/v1/blocks`.")},
        {QStringLiteral("Автоархив библиотеки: `libraryAutoArchiveAfterHours` профиля (целые часы 0-8760; null -"),
         QStringLiteral("без таймера, архив только вручную, так у нового человека) отсчитывается от `reactedAt`;"),
         QStringLiteral("письмо без реакции само не уходит. У письма один срок: реакция ставит его, сброс реакции"),
         QStringLiteral("снимает, ручной PATCH `archived` снимает в обе стороны (снова ставит только новая"),
         QStringLiteral("реакция), смена часов пересчитывает сроки живых писем с реакцией. Один периодический"),
         QStringLiteral("проход архивирует все письма с прошедшим сроком, не перечитывая профиль; срок, прошедший"),
         QStringLiteral("к моменту реакции, применяется в том же ответе (при 0 часов ответ на реакцию уже несёт"),
         QStringLiteral(R"(`"archived": true`). Момент архивации не передаётся; архив упорядочен по прибытию.)")},
        {QStringLiteral("Фильтрация содержимого - только на сервере и с одним кодом на всё приложение, 422"),
         QStringLiteral("`CONTENT_REJECTED`; что недопустимо, решает политика сервера. Мок отвергает любой текст"),
         QStringLiteral("с `nsfw`, чтобы единственный ответ клиента на это можно было проверить.")},
        {QStringLiteral("Аккаунт, закрытый модерацией, отвечает 403 `ACCOUNT_SUSPENDED`: код отличен от"),
         QStringLiteral("`USER_NOT_REGISTERED`, на который клиент сам регистрируется заново, и закрытый аккаунт"),
         QStringLiteral("вернулся бы при следующем холодном старте. На 403 клиент не регистрируется и показывает"),
         QStringLiteral("строку с адресом поддержки.")},
        {QStringLiteral("Основания модерации: решение модерации называет применённое правило name-токеном"),
         QStringLiteral("(harassment | harmfulContent | impersonation | spam | infringement | interference). Оно"),
         QStringLiteral("приходит как `noteRemoved` или `reactionMessageRemoved` у письма вместо пропавшего текста,"),
         QStringLiteral("как `avatarRemoved`, `nameRemoved` или `usernameRemoved` у профиля рядом со значением по"),
         QStringLiteral("умолчанию, заменившим поле, и как `rule` (обязательно) с `until` (необязательно) в теле"),
         QStringLiteral("`ACCOUNT_SUSPENDED`. Отметка держится, пока поле пусто: новая запись поля (и аватар,"),
         QStringLiteral("сброшенный в null) её снимает.")},
    };
    return bullets;
}

// A UTC time with an optional fraction; anchored at both ends, so a trailing line break does not match.
const QRegularExpression& isoUtcDate()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z)")));
    return pattern;
}

class Document {
public:
    void line(const QString& text = {})
    {
        _text += text;
        _text += QLatin1Char('\n');
    }

    void bullets(const Bullets& items)
    {
        for (const QStringList& bullet : items) {
            for (qsizetype i = 0; i < bullet.size(); ++i)
                line((i == 0 ? QStringLiteral("- ") : QStringLiteral("  ")) + bullet.at(i));
        }
    }

    void json(const JsonValue& value)
    {
        line(QStringLiteral("```json"));
        line(QString::fromStdString(value.dump(2)));
        line(QStringLiteral("```"));
    }

    void route(const MockRoute& route)
    {
        line(QStringLiteral("## ") + route.method + QLatin1Char(' ') + route.path);
        line();
        line(route.summary);
        line();
        if (route.requestExample) {
            line(QStringLiteral("Тело запроса:"));
            line();
            json(MockContract::normalizeDates(*route.requestExample));
            line();
        }
        JsonValue answer;
        if (route.responseExample) {
            // Each route computes its example against a world of its own, fresh from the seeds.
            MockWorld world(MockScenario::lived);
            answer = MockContract::normalizeDates(route.responseExample(world));
        }
        if (answer.is_null()) {
            line(QStringLiteral("Ответ: %1 без тела.").arg(route.status));
        } else {
            line(QStringLiteral("Ответ %1:").arg(route.status));
            line();
            json(answer);
        }
        line();
        if (route.errors) {
            line(QStringLiteral("Ошибки: ") + *route.errors);
            line();
        }
    }

    QString text() const { return _text; }

private:
    QString _text;
};

} // namespace

QString MockContract::markdown(const QString& apiBaseUrl)
{
    Document document;
    document.line(QStringLiteral("# Lark Moor - контракт мок-API"));
    document.line();
    document.line(QString::fromUtf8(kVersionLine));
    document.line();
    for (const QString& line : preamble())
        document.line(line);
    document.line();
    document.line(QStringLiteral("## Ченджлог"));
    document.line();
    for (const ChangelogEntry& entry : changelog())
        document.line(QStringLiteral("- v%1 (%2): %3").arg(QString::number(entry.version), entry.date, entry.summary));
    document.line();
    document.line(QStringLiteral("## Общее"));
    document.line();
    document.bullets(basics(apiBaseUrl));
    document.line();
    document.line(QStringLiteral("Грамматика API (одни правила для всех ручек, без ручек-исключений):"));
    document.line();
    document.bullets(grammar());
    document.line();
    document.line(QStringLiteral("Доменные инварианты:"));
    document.line();
    document.bullets(invariants());
    document.line();
    for (const MockRoute& route : MockBackend::buildRoutes()) {
        if (route.documented)
            document.route(route);
    }
    return document.text();
}

JsonValue MockContract::normalizeDates(const JsonValue& value)
{
    if (value.is_object()) {
        JsonValue copy = JsonValue::object();
        for (const auto& [key, item] : value.items())
            copy[key] = normalizeDates(item);
        return copy;
    }
    if (value.is_array()) {
        JsonValue copy = JsonValue::array();
        for (const JsonValue& item : value)
            copy.push_back(normalizeDates(item));
        return copy;
    }
    if (value.is_string() && isoUtcDate().match(QString::fromStdString(value.get_ref<const std::string&>())).hasMatch())
        return kNormalizedDate;
    return value;
}

} // namespace qb
