#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QPalette>
#include <optional>
#include <string>

namespace pondermill {

// What the desktop asks of an application's colours, as the settings portal tells it.
enum class ColourSchemePreference { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

// Whether palette shows light text on a dark window.
bool IsDark(const QPalette& palette);

// The palette for preference: the platform's own where it already is as dark or as light
// as asked (or nothing is asked), so a desktop theme's colours are kept; otherwise a dark
// or light palette of the program's own.
QPalette PaletteFor(ColourSchemePreference preference, const QPalette& platformPalette);

// Keeps the application's palette to the desktop's dark or light style, read from the
// settings portal on the session bus at busAddress at start and whenever it changes. A
// session without a portal, or a program given no bus, looks as it would without this.
// Make it after the application and before the window.
class CColourSchemeFollower : public QObject {
    Q_OBJECT

public:
    // Waits at most patienceMs for the portal's first answer, so that the window first
    // shows in the desktop's style; a portal still starting is heard once it answers.
    CColourSchemeFollower(const std::optional<std::string>& busAddress, int patienceMs);
    ~CColourSchemeFollower() override;

private slots:
    // Taken as a whole message: D-Bus types in a slot's parameters are known to QtDBus only
    // once something has registered them, which a connection on its own does not.
    void OnSettingChanged(const QDBusMessage& change);

private:
    void FollowAnswer(const QDBusMessage& answer);
    void Follow(const QVariant& colourScheme);

    QPalette m_platformPalette;
    // A change heard before a late answer to the first reading is newer than that answer.
    bool m_changeHeard = false;
};

}  // namespace pondermill
