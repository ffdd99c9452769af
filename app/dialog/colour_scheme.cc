#include "colour_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <algorithm>
#include <array>

namespace pondermill {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kColourSchemeKey = QStringLiteral("color-scheme");

// The program's own colours, dark and light: text as GNOME's Adwaita has it, and boxes
// that stand out from the window around them; disabled text is dimmed towards the window.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb dark;
    QRgb light;
};
constexpr std::array kRoleColours = {
    RoleColours{QPalette::Window, 0xff353535, 0xffefefef},
    RoleColours{QPalette::WindowText, 0xffffffff, 0xff2e3436},
    RoleColours{QPalette::Base, 0xff232323, 0xffffffff},
    RoleColours{QPalette::AlternateBase, 0xff2a2a2a, 0xfff7f7f7},
    RoleColours{QPalette::Text, 0xffffffff, 0xff2e3436},
    RoleColours{QPalette::PlaceholderText, 0xff919190, 0xff6e7273},
    RoleColours{QPalette::Button, 0xff454545, 0xffefefef},
    RoleColours{QPalette::ButtonText, 0xffffffff, 0xff2e3436},
    RoleColours{QPalette::BrightText, 0xffffffff, 0xffffffff},
    RoleColours{QPalette::Highlight, 0xff15539e, 0xff3584e4},
    RoleColours{QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    RoleColours{QPalette::Link, 0xff8ab4f8, 0xff1b6acb},
    RoleColours{QPalette::LinkVisited, 0xffc3a5f5, 0xff7031b3},
    RoleColours{QPalette::ToolTipBase, 0xff262626, 0xffffffff},
    RoleColours{QPalette::ToolTipText, 0xffffffff, 0xff2e3436},
};
constexpr std::array kDimmedWhenDisabled = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

QColor OwnColour(const RoleColours& colours, bool dark) { return QColor::fromRgb(dark ? colours.dark : colours.light); }

QColor OwnColour(QPalette::ColorRole role, bool dark)
{
    return OwnColour(*std::find_if(kRoleColours.begin(), kRoleColours.end(),
                                   [role](const RoleColours& entry) { return entry.role == role; }),
                     dark);
}

QPalette OwnPalette(bool dark)
{
    // Starts from the button and window colours, from which Qt derives the bevels' shades.
    QPalette palette(OwnColour(QPalette::Button, dark), OwnColour(QPalette::Window, dark));
    for (const RoleColours& entry : kRoleColours) {
        palette.setColor(entry.role, OwnColour(entry, dark));
    }
    const QColor window = palette.color(QPalette::Window);
    for (const QPalette::ColorRole role : kDimmedWhenDisabled) {
        const QColor text = palette.color(role);
        palette.setColor(QPalette::Disabled, role,
                         QColor::fromRgbF((text.redF() + window.redF()) / 2, (text.greenF() + window.greenF()) / 2,
                                          (text.blueF() + window.blueF()) / 2));
    }
    return palette;
}

// The portal's Read answers with the value inside a variant of its own, inside the
// answer's variant.
QVariant Unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

}  // namespace

bool IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QPalette PaletteFor(ColourSchemePreference preference, const QPalette& platformPalette)
{
    switch (preference) {
    case ColourSchemePreference::PreferDark:
        return IsDark(platformPalette) ? platformPalette : OwnPalette(true);
    case ColourSchemePreference::PreferLight:
        return IsDark(platformPalette) ? OwnPalette(false) : platformPalette;
    case ColourSchemePreference::NoPreference:
        break;
    }
    return platformPalette;
}

CColourSchemeFollower::CColourSchemeFollower(const std::optional<std::string>& busAddress, int patienceMs)
{
    if (!busAddress) {
        return;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(*busAddress),
                                                        QString::fromLatin1(kColourSchemeBusConnection));
    if (!bus.isConnected()) {
        return;
    }
    qApp->installEventFilter(this);
    // Listening first, so that no change falls between the reading and the listening.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(OnSettingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
    read << kAppearanceNamespace << kColourSchemeKey;
    // Waited for without running the event loop: what else comes meanwhile, such as a
    // launch's activation, waits for the window's handlers.
    const QDBusMessage answer = bus.call(read, QDBus::Block, patienceMs);
    if (answer.type() != QDBusMessage::ErrorMessage) {
        FollowAnswer(answer);
        return;
    }
    // No portal, or one that knows no colour scheme, leaves the platform's palette; one
    // too slow for the window is asked again, and heard whenever it answers.
    if (answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
        auto* lateAnswer = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        connect(lateAnswer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            if (!call->isError() && !m_changeHeard) {
                FollowAnswer(call->reply());
            }
        });
    }
}

CColourSchemeFollower::~CColourSchemeFollower()
{
    QDBusConnection::disconnectFromBus(QString::fromLatin1(kColourSchemeBusConnection));
}

void CColourSchemeFollower::FollowAnswer(const QDBusMessage& answer) { Follow(answer.arguments().value(0)); }

void CColourSchemeFollower::OnSettingChanged(const QDBusMessage& change)
{
    const QList<QVariant> arguments = change.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == kAppearanceNamespace &&
        arguments[1].toString() == kColourSchemeKey) {
        m_changeHeard = true;
        Follow(arguments[2]);
    }
}

void CColourSchemeFollower::Follow(const QVariant& colourScheme)
{
    bool isNumber = false;
    const uint preference = Unwrapped(colourScheme).toUInt(&isNumber);
    // A value this program does not know asks for nothing it knows.
    const ColourSchemePreference known =
        isNumber && preference <= static_cast<uint>(ColourSchemePreference::PreferLight)
            ? static_cast<ColourSchemePreference>(preference)
            : ColourSchemePreference::NoPreference;
    m_preference = known;
    Apply();
}

void CColourSchemeFollower::Apply()
{
    // The palette in place is the platform's unless it is the one set here: a desktop's
    // theme may have set its own since, as KDE's does when its colour scheme changes.
    if (m_ownPalette && QApplication::palette() == *m_ownPalette) {
        // A palette that sets no colour gives the application the theme's again, and lets
        // it follow the theme's later changes.
        QApplication::setPalette(QPalette());
    }
    m_ownPalette.reset();
    const QPalette platform = QApplication::palette();
    const QPalette palette = PaletteFor(m_preference, platform);
    if (palette != platform) {
        QApplication::setPalette(palette);
        m_ownPalette = QApplication::palette();
    }
}

bool CColourSchemeFollower::eventFilter(QObject* watched, QEvent* event)
{
    // A changed theme may now show what the desktop asks for by itself (Qt from 6.5 follows
    // the portal where its platform theme can), or no longer: looked at again once every
    // window has heard of it.
    if (event->type() == QEvent::ThemeChange && !m_applyQueued) {
        m_applyQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_applyQueued = false;
                Apply();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pondermill
