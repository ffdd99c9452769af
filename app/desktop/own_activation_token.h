#pragma once

class QString;
class QWindow;

namespace pondermill {

// Asks the compositor, through xdg-activation, for a token for window's own surface with
// appId, and activates window with it, as GTK and KDE programs do when asked to come
// forward without a launcher's token: the compositor then brings it forward, or marks it
// as wanting attention where its focus stealing prevention holds it back. Gives false where
// the compositor offers no xdg-activation or gave no token. Waits for the compositor's
// answer.
bool ActivateWithOwnToken(QWindow& window, const QString& appId);

}  // namespace pondermill
