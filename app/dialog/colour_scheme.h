#pragma once

#include <QDBusMessage>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <optional>
#include <string>

namespace pondermill {

// What the desktop asks of an application's colours, as the settings portal tells it.
enum class ColourSchemePreference { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

// The name of the follower's own connection to the session bus.
inline constexpr char kColourSchemeBusConnection[] = "pondermill-colour-scheme";

// Whether palette shows light text on a dark window.
bool IsDark(const QPalette& palette);

// The palette for preference: the platform's own where it already is as dark or as light
// as asked (or nothing is asked), so a desktop theme's colours are kept; otherwise a dark
// or light palette of the program's own.
QPalette PaletteFor(ColourSchemePreference preference, const QPalette& platformPalette);

// Keeps the application's palette to the desktop's dark or light style, read from the
// settings portal on the session bus at busAddress at start and whenever it changes. A
// session without a portal, or a program given no bus, looks as it would without this.
// The platform's palette is always the one in place unless it differs from what is asked:
// where Qt or the desktop's theme follows the portal, the program's own never shows, and a
// palette the theme sets later (a KDE colour scheme switch) is kept.
// Make it after the application and before the window.
class CColourSchemeFollower : public QObject {
    Q_OBJECT

public:
    // Waits at most patienceMs for the portal's first answer, so that the window first
    // shows in the desktop's style; a portal still starting is heard once it answers.
    CColourSchemeFollower(const std::optional<std::string>& busAddress, int patienceMs);
    ~CColourSchemeFollower() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Taken as a whole message: D-Bus types in a slot's parameters are known to QtDBus only
    // once something has registered them, which a connection on its own does not.
    void OnSettingChanged(const QDBusMessage& change);

private:
    void FollowAnswer(const QDBusMessage& answer);
    void Follow(const QVariant& colourScheme);
    void Apply();

    ColourSchemePreference m_preference = ColourSchemePreference::NoPreference;
    // The palette this has set, while it is in place.
    std::optional<QPalette> m_ownPalette;
    bool m_applyQueued = false;
    // A change heard before a late answer to the first reading is newer than that answer.
    bool m_changeHeard = false;
};

}  // namespace pondermill
