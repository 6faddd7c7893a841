#pragma once

#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/track_search_result.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <stop_token>

namespace qb {

class LetterBody;
class TextFieldController;

// The letter and its input: every report of the input (typed, set here, or the selection moved) clears
// the error; a link resolves 400 ms after the last change, words are searched 400 ms after it unless
// they are the query already settled. Paste acts at once; the recent plays, catalogue hits and the
// library choose the media; the recipients and the library picks open as sheets over the composer.
class ComposerLetter : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds debounce{400};

    explicit ComposerLetter(QWidget* parent = nullptr);
    ~ComposerLetter() override;

    TextFieldController* input() const { return _input; }
    LetterBody* body() const { return _body; }

    // Begins with "http://" or "https://" exactly, once trimmed.
    static bool _isLink(const QString& trimmed);

private:
    void _onInputChanged(const QString& text);
    void cancelDebounce();
    void schedule(std::function<void()> action);
    void _pasteFromClipboard();
    void _clearTrack();
    // Whether another sheet lies over the one holding the letter.
    bool covered() const;

    [[nodiscard]] static QCoro::Task<> _debounced(QPointer<ComposerLetter> self, quint64 generation,
                                                  std::stop_token stop, std::function<void()> action);
    [[nodiscard]] static QCoro::Task<> _fill(QPointer<ComposerLetter> self, std::function<QCoro::Task<>()> action);
    [[nodiscard]] static QCoro::Task<> _pickRecent(QPointer<ComposerLetter> self, LastfmRecentTrack track);
    [[nodiscard]] static QCoro::Task<> _openLibrary(QPointer<ComposerLetter> self);
    [[nodiscard]] static QCoro::Task<> _openRecipients(QPointer<ComposerLetter> self);

    TextFieldController* _input;
    QString _inputText; // the input's text as last handled
    LetterBody* _body;
    quint64 _generation = 0;
    std::stop_source _debounce{std::nostopstate};
};

} // namespace qb
