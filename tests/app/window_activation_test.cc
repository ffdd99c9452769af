#include "window_activation.h"

#include <gtest/gtest.h>

namespace pondermill {
namespace {

TEST(WaylandActivationToken, IsTheLaunchsTokenElseItsStartupId)
{
    struct Case {
        QVariantMap platformData;
        QByteArray token;
    };
    const QString tokenKey = QStringLiteral("activation-token");
    const QString startupIdKey = QStringLiteral("desktop-startup-id");
    const Case cases[] = {
        {{{tokenKey, QStringLiteral("kwin-7")}}, "kwin-7"},
        {{{startupIdKey, QStringLiteral("gnome-shell/Pondermill/4-1-host_TIME123")}},
         "gnome-shell/Pondermill/4-1-host_TIME123"},
        {{{tokenKey, QStringLiteral("kwin-7")}, {startupIdKey, QStringLiteral("id_TIME1")}}, "kwin-7"},
        {{{tokenKey, QString()}, {startupIdKey, QStringLiteral("id_TIME1")}}, "id_TIME1"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaylandActivationToken(c.platformData), c.token) << c.token.constData();
    }
}

}  // namespace
}  // namespace pondermill
