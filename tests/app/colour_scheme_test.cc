#include "colour_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QLineEdit>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "main_dialog.h"

using pondermill::CColourSchemeFollower;
using pondermill::ColourSchemePreference;
using pondermill::IsDark;
using pondermill::PaletteFor;

Q_DECLARE_METATYPE(ColourSchemePreference)

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColourScheme = QStringLiteral("color-scheme");
const QString kPortalConnection = QStringLiteral("fake-portal");

// A bus that starts no services: only what a test puts on it is there.
constexpr char kBusConfig[] = R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The settings portal as a desktop offers it, knowing the colour scheme or not, and
// answering at once or late. It runs in a thread of its own, so that it answers while the
// program waits, as a portal in a process of its own does.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    void Set(std::optional<uint> colourScheme, int answerDelayMs)
    {
        const QMutexLocker lock(&m_mutex);
        m_colourScheme = colourScheme;
        m_answerDelayMs = answerDelayMs;
    }

public slots:
    QDBusVariant Read(const QString& settingNamespace, const QString& key)
    {
        const QMutexLocker lock(&m_mutex);
        if (settingNamespace != kAppearance || key != kColourScheme || !m_colourScheme) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
            return {};
        }
        // The portal's Read wraps the value in a variant of its own.
        const QDBusVariant value(QVariant::fromValue(QDBusVariant(*m_colourScheme)));
        if (m_answerDelayMs > 0) {
            setDelayedReply(true);
            QTimer::singleShot(
                m_answerDelayMs, this,
                [answer = message().createReply(QVariant::fromValue(value)), bus = connection()] { bus.send(answer); });
        }
        return value;
    }

private:
    QMutex m_mutex;
    std::optional<uint> m_colourScheme;
    int m_answerDelayMs = 0;
};

// The saying's contrast with its box on screen, by WCAG's formula: the box's colour is the
// one most of its pixels have, the text's the one furthest from it.
double RelativeLuminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double ContrastOfTextOnItsBox(const QImage& picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    const QRgb box = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                     })->first;
    const double boxLuminance = RelativeLuminance(box);
    double best = 1;
    for (const auto& [pixel, count] : counts) {
        const double luminance = RelativeLuminance(pixel);
        best = std::max(best, (std::max(luminance, boxLuminance) + 0.05) / (std::min(luminance, boxLuminance) + 0.05));
    }
    return best;
}

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void paletteFollowsThePreferenceAboveThePlatforms_data();
    void paletteFollowsThePreferenceAboveThePlatforms();
    void sayingIsReadableInEitherStyle_data();
    void sayingIsReadableInEitherStyle();
    // First of those with a portal: serving one registers D-Bus types for the whole
    // process, which the program must not count on.
    void styleChangesWhileTheWindowShows();
    void darkStyleIsInPlaceBeforeTheWindowIsMade();
    void portalTooSlowForTheWindowIsHeardWhenItAnswers();
    void paletteTheDesktopSetsLaterIsKept_data();
    void paletteTheDesktopSetsLaterIsKept();
    void withoutAnAnswerNothingChanges_data();
    void withoutAnAnswerNothingChanges();

private:
    // Puts the portal on the bus, with the colour scheme given or without one.
    bool StartPortal(std::optional<uint> colourScheme, int answerDelayMs = 0);
    void AnnounceColourScheme(uint colourScheme);
    // Returns once the follower has handled what the portal sent it before.
    void WaitForTheFollower();

    QTemporaryDir m_folder;
    QProcess m_bus;
    std::string m_busAddress;
    QPalette m_platformPalette;
    QThread m_portalThread;
    FakeSettingsPortal* m_portal = nullptr;
};

void ColourSchemeTest::initTestCase()
{
    m_platformPalette = QApplication::palette();
    QVERIFY(!IsDark(m_platformPalette));
    QVERIFY(m_folder.isValid());
    const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile configFile(config);
    QVERIFY(configFile.open(QIODevice::WriteOnly));
    configFile.write(QString::fromLatin1(kBusConfig).arg(m_folder.path()).toUtf8());
    configFile.close();
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address")});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon did not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 20000);
    m_busAddress = m_bus.readLine().trimmed().toStdString();
    QVERIFY(!m_busAddress.empty());
    m_portal = new FakeSettingsPortal;
    m_portal->moveToThread(&m_portalThread);
    connect(&m_portalThread, &QThread::finished, m_portal, &QObject::deleteLater);
    m_portalThread.start();
}

void ColourSchemeTest::cleanup()
{
    QDBusConnection::disconnectFromBus(kPortalConnection);
    QApplication::setPalette(m_platformPalette);
}

void ColourSchemeTest::cleanupTestCase()
{
    m_portalThread.quit();
    m_portalThread.wait();
    m_bus.terminate();
    m_bus.waitForFinished();
}

bool ColourSchemeTest::StartPortal(std::optional<uint> colourScheme, int answerDelayMs)
{
    m_portal->Set(colourScheme, answerDelayMs);
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(m_busAddress), kPortalConnection);
    return bus.registerObject(kPortalPath, m_portal, QDBusConnection::ExportAllSlots) &&
           bus.registerService(kPortalService);
}

void ColourSchemeTest::AnnounceColourScheme(uint colourScheme)
{
    QDBusMessage changed =
        QDBusMessage::createSignal(kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"));
    changed << kAppearance << kColourScheme << QVariant::fromValue(QDBusVariant(colourScheme));
    QVERIFY(QDBusConnection(kPortalConnection).send(changed));
}

void ColourSchemeTest::WaitForTheFollower()
{
    // The bus hands a connection its messages in order, so the answer to a call on the
    // follower's own connection comes after them; what Qt posted for them is then delivered.
    QDBusConnection follower(QString::fromLatin1(pondermill::kColourSchemeBusConnection));
    const QDBusMessage answer = follower.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
    QCoreApplication::sendPostedEvents();
}

void ColourSchemeTest::paletteFollowsThePreferenceAboveThePlatforms_data()
{
    QTest::addColumn<ColourSchemePreference>("preference");
    QTest::addColumn<bool>("platformDark");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("platformsKept");
    QTest::newRow("no preference, light platform") << ColourSchemePreference::NoPreference << false << false << true;
    QTest::newRow("no preference, dark platform") << ColourSchemePreference::NoPreference << true << true << true;
    QTest::newRow("dark over a light platform") << ColourSchemePreference::PreferDark << false << true << false;
    // As with a dark colour scheme of KDE's: its own colours stay.
    QTest::newRow("dark over a dark platform") << ColourSchemePreference::PreferDark << true << true << true;
    QTest::newRow("light over a light platform") << ColourSchemePreference::PreferLight << false << false << true;
    QTest::newRow("light over a dark platform") << ColourSchemePreference::PreferLight << true << false << false;
}

void ColourSchemeTest::paletteFollowsThePreferenceAboveThePlatforms()
{
    QFETCH(ColourSchemePreference, preference);
    QFETCH(bool, platformDark);
    QFETCH(bool, dark);
    QFETCH(bool, platformsKept);
    QPalette platform = m_platformPalette;
    if (platformDark) {
        // A platform's dark palette, of colours the program's own does not use.
        platform.setColor(QPalette::Window, QColor(0x20, 0x10, 0x10));
        platform.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xdd));
    }
    const QPalette palette = PaletteFor(preference, platform);
    QCOMPARE(IsDark(palette), dark);
    QCOMPARE(palette == platform, platformsKept);
}

void ColourSchemeTest::sayingIsReadableInEitherStyle_data()
{
    QTest::addColumn<ColourSchemePreference>("preference");
    QTest::newRow("dark") << ColourSchemePreference::PreferDark;
    QTest::newRow("light, the program's own") << ColourSchemePreference::PreferLight;
    QTest::newRow("light, the platform's") << ColourSchemePreference::NoPreference;
}

void ColourSchemeTest::sayingIsReadableInEitherStyle()
{
    QFETCH(ColourSchemePreference, preference);
    // The program's own light palette is used over a dark platform's.
    QPalette platform = m_platformPalette;
    if (preference == ColourSchemePreference::PreferLight) {
        platform = PaletteFor(ColourSchemePreference::PreferDark, m_platformPalette);
    }
    QApplication::setPalette(PaletteFor(preference, platform));
    CPondermillDlg dialog(SayingsOf(pondermill::CSayingMaker(1)));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* saying = dialog.findChild<QLineEdit*>(QStringLiteral("sayingEdit"));
    const QImage picture = saying->grab().toImage();
    const double contrast = ContrastOfTextOnItsBox(picture);
    qInfo("saying on its box: %.1f:1", contrast);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast)));
}

void ColourSchemeTest::styleChangesWhileTheWindowShows()
{
    // The portal starts after the program, which hears its changes all the same.
    const CColourSchemeFollower follower(m_busAddress, 20000);
    CPondermillDlg dialog(SayingsOf(pondermill::CSayingMaker(1)));
    dialog.show();
    QVERIFY(StartPortal(1));

    // The widgets hear of the application's palette through their events.
    for (const uint colourScheme : {1, 0, 1}) {
        AnnounceColourScheme(colourScheme);
        QTRY_COMPARE_WITH_TIMEOUT(IsDark(dialog.palette()), colourScheme == 1, 20000);
    }
    QVERIFY(IsDark(dialog.findChild<QLineEdit*>(QStringLiteral("sayingEdit"))->palette()));
    AnnounceColourScheme(0);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::palette(), m_platformPalette, 20000);
}

void ColourSchemeTest::darkStyleIsInPlaceBeforeTheWindowIsMade()
{
    QVERIFY(StartPortal(1));
    const CColourSchemeFollower follower(m_busAddress, 20000);
    QVERIFY(IsDark(QApplication::palette()));
}

void ColourSchemeTest::portalTooSlowForTheWindowIsHeardWhenItAnswers()
{
    QVERIFY(StartPortal(1, 500));
    const CColourSchemeFollower follower(m_busAddress, 50);
    QVERIFY(!IsDark(QApplication::palette()));
    QTRY_VERIFY_WITH_TIMEOUT(IsDark(QApplication::palette()), 20000);
}

void ColourSchemeTest::paletteTheDesktopSetsLaterIsKept_data()
{
    QTest::addColumn<bool>("desktopsDark");
    QTest::addColumn<uint>("colourScheme");
    QTest::newRow("a dark scheme of the desktop's own") << true << 1u;
    QTest::newRow("a light scheme of the desktop's own") << false << 2u;
}

void ColourSchemeTest::paletteTheDesktopSetsLaterIsKept()
{
    QFETCH(bool, desktopsDark);
    QFETCH(uint, colourScheme);
    // The program has put its own dark palette over the platform's light one.
    QVERIFY(StartPortal(1));
    const CColourSchemeFollower follower(m_busAddress, 20000);
    QVERIFY(IsDark(QApplication::palette()));

    // Then the desktop switches to a colour scheme of its own, setting the application's
    // palette as KDE's theme does, and its portal says how dark the new scheme is.
    QPalette desktops = m_platformPalette;
    desktops.setColor(QPalette::Window, desktopsDark ? QColor(0x20, 0x10, 0x10) : QColor(0xf0, 0xe8, 0xd0));
    desktops.setColor(QPalette::WindowText, desktopsDark ? QColor(0xee, 0xee, 0xdd) : QColor(0x10, 0x10, 0x30));
    QApplication::setPalette(desktops);
    const QPalette set = QApplication::palette();
    AnnounceColourScheme(colourScheme);
    WaitForTheFollower();
    QCOMPARE(QApplication::palette(), set);
}

void ColourSchemeTest::withoutAnAnswerNothingChanges_data()
{
    QTest::addColumn<QString>("bus");
    QTest::addColumn<bool>("portal");
    QTest::newRow("no bus") << QString() << false;
    QTest::newRow("a bus that is not there") << QStringLiteral("unix:path=/nonexistent/bus") << false;
    QTest::newRow("no portal on the bus") << QStringLiteral("test bus") << false;
    QTest::newRow("a portal without a colour scheme") << QStringLiteral("test bus") << true;
}

void ColourSchemeTest::withoutAnAnswerNothingChanges()
{
    QFETCH(QString, bus);
    QFETCH(bool, portal);
    if (portal) {
        QVERIFY(StartPortal(std::nullopt));
    }
    std::optional<std::string> address;
    if (!bus.isEmpty()) {
        address = bus == QStringLiteral("test bus") ? m_busAddress : bus.toStdString();
    }
    const CColourSchemeFollower follower(address, 20000);
    QCOMPARE(QApplication::palette(), m_platformPalette);
}

QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
