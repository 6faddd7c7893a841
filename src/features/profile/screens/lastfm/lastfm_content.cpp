#include "features/profile/screens/lastfm/lastfm_content.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/widgets/sheets/error_toast.h"
#include "core/widgets/states/error_state.h"
#include "core/widgets/states/loading_state.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/kit_toast.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/toaster.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/confirm_tile.h"
#include "features/profile/screens/settings_block.h"
#include "features/profile/screens/settings_group.h"
#include "features/profile/screens/settings_question.h"
#include "toolkit/timed_animation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

namespace qb {

namespace {

constexpr int kExpiredGap = 8;
constexpr int kConnectGap = 16;
constexpr qreal kConnectLoaderSize = 16;
constexpr qreal kAccountIconSize = 20;
constexpr int kBetweenTiles = 8;
constexpr int kInvitationPadding = 12;

// A phase that is not a settings group of its own still keeps a group's space below it.
QWidget* spacedColumn(QList<QWidget*> children)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, SettingsGroup::below);
    layout->setSpacing(kBetweenTiles);
    for (QWidget* child : std::as_const(children))
        layout->addWidget(child);
    return column;
}

QWidget* groupOf(QWidget* child)
{
    return new SettingsGroup(std::nullopt, {new SettingsBlock(child)});
}

} // namespace

// Eases its height to the cross-fade's over the resize time, anchored at the top; the content is laid
// out at its own height and clipped while the frame is shorter. Tiles, items and the cross-fade place
// their children by hand and take no notice of a child's new hint (a text styled once shown, a busy
// loader): the frame carries each such request up past them, so the phase's height is never stale.
// It follows every widget of its phases, those made later (a confirm tile's question) too.
class LastfmContent::Frame : public QWidget {
public:
    explicit Frame(StateCrossfade* inner) : _inner(inner), _animation(new TimedAnimation(this))
    {
        inner->setParent(this);
        watch(inner);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        _animation->setDuration(resizeMs);
        _animation->setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            if (_animation->state() == QAbstractAnimation::Running)
                _shown = value.toReal();
            updateGeometry();
        });
        QObject::connect(_animation, &QAbstractAnimation::finished, this, [this] {
            _shown.reset();
            updateGeometry();
        });
    }

    bool animating() const { return _shown.has_value(); }

    QSize sizeHint() const override { return {_inner->sizeHint().width(), heightForWidth(width())}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return _shown ? int(std::ceil(*_shown)) : contentHeight(width); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            retarget();
        return QWidget::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
            break;
        case QEvent::LayoutRequest:
            relayout(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
        if (event->oldSize().width() != width() && !animating())
            _target = contentHeight(width());
    }

private:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        // A box takes a fixed policy's hint as its maximum, which would cap a wrapped text at its
        // one-line hint (a question's body in a tile): what has a height for its width grows with it.
        if (QSizePolicy policy = widget->sizePolicy();
            policy.verticalPolicy() == QSizePolicy::Fixed && widget->hasHeightForWidth()) {
            policy.setVerticalPolicy(QSizePolicy::Minimum);
            policy.setHeightForWidth(true);
            widget->setSizePolicy(policy);
        }
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            watch(child);
    }

    // A widget that places its children by hand does so again at the size it has, and tells its parent.
    void relayout(QWidget* widget)
    {
        if (widget->layout())
            return;
        QResizeEvent resize(widget->size(), widget->size());
        QCoreApplication::sendEvent(widget, &resize);
        if (widget == _inner)
            retarget();
        else
            widget->updateGeometry();
    }

    void place() { _inner->setGeometry(0, 0, width(), std::max(height(), contentHeight(width()))); }

    void retarget()
    {
        const int target = contentHeight(width());
        place();
        if (target == _target)
            return;
        const bool first = !_target || !isVisible() || width() <= 0;
        _target = target;
        _animation->stop();
        if (first) {
            _shown.reset();
        } else {
            _shown = height();
            _animation->setStartValue(qreal(height()));
            _animation->setEndValue(qreal(target));
            _animation->start();
        }
        updateGeometry();
    }

    // A phase laid out in boxes has a height for its width only when something in it wraps.
    int contentHeight(int width) const
    {
        const int height = _inner->hasHeightForWidth() ? _inner->heightForWidth(width) : -1;
        return height >= 0 ? height : _inner->sizeHint().height();
    }

    StateCrossfade* _inner;
    TimedAnimation* _animation;
    std::optional<qreal> _shown;
    std::optional<int> _target;
};

LastfmContent::Phase LastfmContent::phaseOf(const LastfmState& state)
{
    if (!state.connection && state.stateType == StateType::failure)
        return Phase::failed;
    if (!state.connection)
        return Phase::loading;
    if (state.awaiting)
        return Phase::awaiting;
    if (state.connection->connected)
        return Phase::connected;
    return Phase::invitation;
}

LastfmContent::LastfmContent(QWidget* parent)
    : SettingsBody({}, parent), _crossfade(new StateCrossfade),
      _lastfm(this, &LastfmScope::stateChanged, [this](LastfmScope&) { apply(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { apply(); })
{
    _frame = new Frame(_crossfade);
    column()->insertWidget(1, _frame);
}

LastfmContent::~LastfmContent() = default;

QWidget& LastfmContent::frame() const
{
    return *_frame;
}

KitButton* LastfmContent::connectButton() const
{
    return _connectButton;
}

void LastfmContent::apply()
{
    const LastfmScope* scope = _lastfm.get();
    const AppLocalizationsScope* texts = _texts.get();
    if (!scope || !texts)
        return;
    const LastfmState& state = scope->state();
    const Language language = texts->localizations().language();
    const Phase phase = phaseOf(state);
    const std::optional<LastfmConnection> connection = phase == Phase::connected ? state.connection : std::nullopt;
    if (phase != _phase || language != _language || connection != _shownConnection) {
        _phase = phase;
        _language = language;
        _shownConnection = connection;
        _connectButton = nullptr;
        _expired = nullptr;
        _expiredGap = nullptr;
        _question = nullptr;
        _account = nullptr;
        _disconnectTile = nullptr;
        if (FocusHandOver held = FocusHandOver::ofFocusIn(_crossfade); !held.isEmpty())
            _phaseFocus = held;
        _phaseView = build(phase, state, language);
        _crossfade->setContent(int(phase), _phaseView);
    }
    applyInPlace(state);
    if (!_phaseFocus.isEmpty() && state.stateType != StateType::loading) {
        if (QWidget* first = FocusHandOver::firstStopIn(_phaseView)) {
            _phaseFocus.to(first);
            _phaseFocus = {};
        }
    }
}

QWidget* LastfmContent::build(Phase phase, const LastfmState& state, Language language)
{
    switch (phase) {
    case Phase::loading:
        return groupOf(new LoadingState);
    case Phase::failed:
        return groupOf(new ErrorState(
            ProfileTexts::lastfmLoadFailed(language),
            [this] { spawnDetached(LastfmScope::scopeControllerOf(this).load(), QStringLiteral("lastfm page retry")); },
            ProfileTexts::retry(language)));
    case Phase::invitation:
        return buildInvitation(language);
    case Phase::awaiting:
        _question =
            new SettingsQuestion({.title = ProfileTexts::lastfmAwaitingTitle(language),
                                  .body = ProfileTexts::lastfmAwaitingBody(language),
                                  .primaryLabel = ProfileTexts::lastfmCheck(language),
                                  .onConfirm = [this] { spawnDetached(_check(), QStringLiteral("lastfm check")); },
                                  .onCancel = [this] { LastfmScope::scopeControllerOf(this).cancel(); },
                                  .busy = state.stateType == StateType::loading});
        return spacedColumn({_question});
    case Phase::connected:
        return buildConnected(*state.connection, language);
    }
    return nullptr;
}

QWidget* LastfmContent::buildInvitation(Language language)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kInvitationPadding, kInvitationPadding, kInvitationPadding, kInvitationPadding);
    column->setSpacing(0);
    auto* invitation = new KitText(ProfileTexts::lastfmInvitation(language));
    invitation->setWrapping(true);
    invitation->setStyle([invitation](const KitTheme&) { return AppThemeContext::textTheme(invitation).bodyMedium; });
    column->addWidget(invitation);
    _expired = new KitText(ProfileTexts::lastfmExpired(language));
    _expired->setWrapping(true);
    KitText* expired = _expired;
    _expired->setStyle([expired](const KitTheme&) { return AppThemeContext::textDestructive(expired).bodyMedium; });
    _expiredGap = new QWidget;
    _expiredGap->setFixedHeight(kExpiredGap);
    column->addWidget(_expiredGap);
    column->addWidget(_expired);
    column->addSpacing(kConnectGap);
    _connectButton = new KitButton(KitButton::Variant::primary, ProfileTexts::lastfmConnect(language));
    _connectButton->setOnPressed([this] {
        _phaseFocus = FocusHandOver::ofFocusIn(this);
        spawnDetached(_connect(), QStringLiteral("lastfm connect"));
    });
    column->addWidget(_connectButton);
    return groupOf(content);
}

QWidget* LastfmContent::buildConnected(const LastfmConnection& connection, Language language)
{
    auto* item = new KitItem;
    item->setPrefix(new KitIcon(LucideGlyph::user2, kAccountIconSize));
    item->setTitle(KitItem::titleText(connection.username.value_or(QStringLiteral("Last.fm"))));
    if (connection.connectedAt) {
        // As the back end wrote it: the date is not moved into the local zone.
        const QLocale locale(maybeScopeOf<AppLocalizationsScope>(this)->localizations().localeName());
        item->setSubtitle(
            KitItem::subtitleText(ProfileTexts::lastfmConnectedSince(language) +
                                  formatSkeleton(connection.connectedAt->toDateTime(), DateSkeleton::yMMMd, locale)));
    }
    _account = new KitTile(item);
    // Only a view of the link: nothing to press.
    _account->setFocusPolicy(Qt::NoFocus);
    auto* note = new KitText(ProfileTexts::lastfmConnectedNote(language));
    note->setWrapping(true);
    note->setStyle([note](const KitTheme&) { return AppThemeContext::textMuted(note).bodyMedium; });
    auto* noteBox = new QWidget;
    auto* noteColumn = new QVBoxLayout(noteBox);
    noteColumn->setContentsMargins(kInvitationPadding, kInvitationPadding, kInvitationPadding, kInvitationPadding);
    noteColumn->addWidget(note);
    _disconnectTile = new ConfirmTile({.icon = LucideGlyph::linkBroken,
                                       .label = ProfileTexts::lastfmDisconnect(language),
                                       .question = ProfileTexts::lastfmDisconnectQuestion(language),
                                       .body = ProfileTexts::lastfmDisconnectBody(language),
                                       .confirmLabel = ProfileTexts::lastfmDisconnect(language),
                                       .onConfirm = [this] {
                                           _phaseFocus = FocusHandOver::ofFocusIn(this);
                                           spawnDetached(_disconnect(), QStringLiteral("lastfm disconnect"));
                                       }});
    auto* group = new SettingsGroup(std::nullopt, {_account, new SettingsBlock(noteBox)});
    group->layout()->setContentsMargins(0, 0, 0, kBetweenTiles);
    return spacedColumn({group, _disconnectTile});
}

void LastfmContent::applyInPlace(const LastfmState& state)
{
    const bool busy = state.stateType == StateType::loading;
    if (_connectButton && _connectButton->isEnabled() == busy) {
        _connectButton->setEnabled(!busy);
        _connectButton->setLeading(busy ? new WaveformLoader(kConnectLoaderSize) : nullptr);
    }
    if (_expired) {
        _expired->setVisible(state.expired);
        _expiredGap->setVisible(state.expired);
    }
    if (_question)
        _question->setBusy(busy);
    if (_disconnectTile)
        _disconnectTile->setBusy(busy);
}

QCoro::Task<> LastfmContent::_connect()
{
    QPointer<LastfmContent> self(this);
    try {
        co_await LastfmScope::scopeControllerOf(this).connect();
    } catch (const BrowserUnavailableException& error) {
        if (self)
            showErrorToast(this, ProfileTexts::lastfmNoBrowser(AppLocalizationsScope::languageAt(this)), &error);
    } catch (const AppException& error) {
        if (self)
            showErrorToast(this, ProfileTexts::lastfmUnreachable(AppLocalizationsScope::languageAt(this)), &error);
    }
}

QCoro::Task<> LastfmContent::_check()
{
    QPointer<LastfmContent> self(this);
    const LastfmCheck result = co_await LastfmScope::scopeControllerOf(this).check();
    if (!self)
        co_return;
    const Language language = AppLocalizationsScope::languageAt(this);
    if (result == LastfmCheck::pending) {
        KitToast toast;
        toast.title = ProfileTexts::lastfmPending(language);
        Toaster::of(this).show(std::move(toast));
    } else if (result == LastfmCheck::failed) {
        const std::exception_ptr cause = LastfmScope::stateOf(this).error;
        try {
            if (cause)
                std::rethrow_exception(cause);
            showErrorToast(this, ProfileTexts::lastfmUnreachable(language));
        } catch (const std::exception& error) {
            showErrorToast(this, ProfileTexts::lastfmUnreachable(language), &error);
        } catch (...) {
            showErrorToast(this, ProfileTexts::lastfmUnreachable(language));
        }
    }
}

QCoro::Task<> LastfmContent::_disconnect()
{
    QPointer<LastfmContent> self(this);
    try {
        co_await LastfmScope::scopeControllerOf(this).disconnect();
    } catch (const AppException& error) {
        if (self)
            showErrorToast(this, ProfileTexts::lastfmUnreachable(AppLocalizationsScope::languageAt(this)), &error);
    }
}

} // namespace qb
