#include "features/auth/screens/auth_social_button.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_text.h"
#include "features/auth/auth_texts.h"
#include "features/auth/screens/apple_mark.h"
#include "features/auth/screens/google_mark.h"
#include "features/auth/screens/provider_mark.h"
#include "toolkit/rounded_superellipse.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qb {

namespace {

constexpr qreal kButtonRadius = 12;

} // namespace

// The filled box that the tap area wraps: it is at least a tap zone plus 8 high and centres its row.
class AuthSocialButton::Face : public QWidget {
public:
    Face()
    {
        // The fill spans the column; only its row of mark and label hugs the content.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setMinimumBoxHeight(int height)
    {
        setMinimumHeight(height);
        updateGeometry();
    }

    // The tap area sizes its child by the hint, which a layout alone keeps below the minimum height.
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(minimumSize()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedSuperellipse(QRectF(rect()), kButtonRadius), QColor(fill));
        FocusOutline::paintOverFill(painter, *this, AppShapes::of(kButtonRadius));
    }
};

AuthSocialButton::AuthSocialButton(QWidget* icon, Label label, Action onPressed, QWidget* parent)
    : AuthSocialButton(new Face, icon, std::move(label), std::move(onPressed), parent)
{
}

AuthSocialButton::AuthSocialButton(Face* face, QWidget* icon, Label label, Action onPressed, QWidget* parent)
    : TappableArea(std::move(onPressed), face, kButtonRadius, std::nullopt, false, parent), _label(std::move(label)),
      _face(face), _text(new KitText(QString(), {}, face)),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope&) {
                 const TextStyle style = AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).bodyLarge);
                 _text->setStyle([style](const KitTheme&) { return style; });
                 _face->setMinimumBoxHeight(int(AppThemeContext::tapZone(this)) + 8);
             }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { applyTexts(); })
{
    // One line where the column allows it; a narrower one wraps the label rather than the button.
    _text->setWrapping(true);
    _text->setColor(QColor(ink));
    _text->setFadesWhenDisabled(false);
    auto* row = new QHBoxLayout(_face);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->addStretch(1);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(_text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    icon->setParent(_face);
    applyTexts();
}

QString AuthSocialButton::label() const
{
    return _text->text();
}

void AuthSocialButton::applyTexts()
{
    const QString text = _label(AppLocalizationsScope::languageAt(this));
    _text->setText(text);
    setAccessibleName(text);
}

GoogleAuthButton::GoogleAuthButton(Action onPressed, QWidget* parent)
    : AuthSocialButton(new ProviderMark(&paintGoogleMark, 24), &AuthTexts::continueWithGoogle, std::move(onPressed),
                       parent)
{
}

AppleAuthButton::AppleAuthButton(Action onPressed, QWidget* parent)
    : AuthSocialButton(new ProviderMark(&paintAppleMark, 24), &AuthTexts::continueWithApple, std::move(onPressed),
                       parent)
{
}

} // namespace qb
