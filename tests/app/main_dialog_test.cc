#include "main_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <ctime>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control_ids.h"
#include "dialog_units.h"

Q_DECLARE_METATYPE(std::set<int>)

namespace {

// The seed of the makers whose sayings the tests watch.
constexpr std::uint32_t kSeed = 20240917;

QString ToQString(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The saying that a maker seeded with seed makes on its call number call (the first is 1).
QString SayingOfCall(std::uint32_t seed, int call)
{
    pondermill::CSayingMaker maker(seed);
    std::string saying;
    for (int i = 0; i < call; ++i) {
        saying = maker.MakeSaying();
    }
    return ToQString(saying);
}

// What every saying is: one line that starts with a capital and ends with a period, at
// most 84 characters long.
bool IsWellFormed(const QString& saying)
{
    return !saying.isEmpty() && saying.front().isUpper() && saying.endsWith(u'.') && saying.size() <= 84 &&
           !saying.contains(u'\n');
}

// Where the edit box shows its cursor, in its own coordinates.
int CursorX(const QLineEdit* edit) { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); }

// Real sayings from a fixed seed, kept, so a test can count the calls and check what the
// dialog shows. Runs out of memory on the calls numbered in outOfMemoryCalls (the first call
// is 1).
class ScriptedSayings {
public:
    explicit ScriptedSayings(std::set<int> outOfMemoryCalls = {}) : m_outOfMemoryCalls(std::move(outOfMemoryCalls)) {}

    std::string Next()
    {
        ++calls;
        if (m_outOfMemoryCalls.contains(calls)) {
            throw std::bad_alloc();
        }
        made.push_back(m_maker.MakeSaying());
        return made.back();
    }

    int calls = 0;
    std::vector<std::string> made;

private:
    pondermill::CSayingMaker m_maker{kSeed};
    std::set<int> m_outOfMemoryCalls;
};

// Always the same saying.
SayingSource Fixed(std::string saying)
{
    return [saying = std::move(saying)] { return saying; };
}

// A dialog over sayings the test can watch.
struct DialogUnderTest {
    explicit DialogUnderTest(std::set<int> outOfMemoryCalls = {})
        : sayings(std::move(outOfMemoryCalls)), dialog([this] { return sayings.Next(); })
    {
    }

    [[nodiscard]] bool ShowActive()
    {
        dialog.show();
        return QTest::qWaitForWindowActive(&dialog);
    }

    QWidget* Control(const QString& objectName) const { return dialog.findChild<QWidget*>(objectName); }
    QLineEdit* SayingEdit() const { return dialog.findChild<QLineEdit*>(QStringLiteral("sayingEdit")); }
    QString ShownSaying() const { return SayingEdit()->text(); }

    ScriptedSayings sayings;
    CPondermillDlg dialog;
};

// Closes each message box as soon as it is up and notes what it said, so that the dialog's
// warnings cannot block a test.
class MessageBoxCloser {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        Qt::WindowModality modality;
    };

    MessageBoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { CloseActiveBox(); });
        m_timer.start(10);
    }

    std::vector<Box> boxes;

private:
    void CloseActiveBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->windowModality()});
            box->done(QMessageBox::Ok);
        }
    }

    QTimer m_timer;
};

// How an action left the dialog: still open, or ended with this result.
enum Outcome { StaysOpen = -1, Rejected = QDialog::Rejected, Accepted = QDialog::Accepted };

}  // namespace

class MainDialogTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAreFoundByTheirIds_data();
    void controlsAreFoundByTheirIds();
    void controlsLieInARowInsideTheWindow();
    void layoutFollowsTheFont();
    void buttons_data();
    void buttons();
    void windowIsAFixedCaptionedDialogCentredOnTheScreen();
    void maximisingLeavesTheWindowAsItIs();
    void firstSayingIsInPlaceBeforeTheWindowShows();
    void defaultMakerIsSeededFromTheClock();
    void focusStartsOnExitAndTabCyclesTheControls_data();
    void focusStartsOnExitAndTabCyclesTheControls();
    void keys_data();
    void keys();
    void keysEndAModalRun_data();
    void keysEndAModalRun();
    void eachClickOnGenerateMakesOneSaying_data();
    void eachClickOnGenerateMakesOneSaying();
    void startingOverShowsTheNewSayingsFromTheirFirst();
    void clickingExitEndsTheDialog();
    void sayingCanBeCopiedButNotChanged();
    void widestSayingShowsWholeOnOneLine();
    void outOfMemoryIsReportedAndTheDialogCarriesOn_data();
    void outOfMemoryIsReportedAndTheDialogCarriesOn();
};

void MainDialogTest::controlsAreFoundByTheirIds_data()
{
    QTest::addColumn<int>("controlId");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::newRow("exit") << IDOK << "exitButton"
                          << "QPushButton";
    QTest::newRow("saying") << IDC_SAYING << "sayingEdit"
                            << "QLineEdit";
    QTest::newRow("generate") << IDC_GENERATE << "generateButton"
                              << "QPushButton";
}

void MainDialogTest::controlsAreFoundByTheirIds()
{
    QFETCH(int, controlId);
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    DialogUnderTest d;

    QWidget* control = nullptr;
    for (QWidget* child : d.dialog.findChildren<QWidget*>()) {
        if (child->property(kControlIdProperty) == controlId) {
            QVERIFY2(control == nullptr, "two controls share the id");
            control = child;
        }
    }
    QVERIFY(control != nullptr);
    QCOMPARE(control->objectName(), objectName);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
}

void MainDialogTest::controlsLieInARowInsideTheWindow()
{
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    const QRect client = d.dialog.rect();
    const QRect saying = d.Control(QStringLiteral("sayingEdit"))->geometry();
    const QRect generate = d.Control(QStringLiteral("generateButton"))->geometry();
    const QRect exit = d.Control(QStringLiteral("exitButton"))->geometry();

    // Properly inside: a margin on every side of every control.
    for (const QRect& control : {saying, generate, exit}) {
        QVERIFY(client.contains(control, true));
    }
    // From left to right the saying, "..." and "E&xit", none touching the next.
    QVERIFY(saying.right() + 1 < generate.left());
    QVERIFY(generate.right() + 1 < exit.left());
    QVERIFY(saying.width() > client.width() / 2);
    QVERIFY(saying.height() >= generate.height());
    QVERIFY(saying.height() >= exit.height());
}

void MainDialogTest::layoutFollowsTheFont()
{
    struct Layout {
        DialogBaseUnits base;
        QList<QRect> rects;  // the window's, then each control's, in pixels
    };
    // Sets the application's font to pointSize, as a desktop's settings do, and lays out
    // a new dialog in it.
    const auto layoutAt = [](int pointSize) {
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        const CPondermillDlg dialog(Fixed(""));
        Layout layout{BaseUnitsOf(dialog.fontMetrics()), {dialog.rect()}};
        for (const char* name : {"sayingEdit", "generateButton", "exitButton"}) {
            layout.rects << dialog.findChild<QWidget*>(QLatin1String(name))->geometry();
        }
        return layout;
    };
    const QFont originalFont = QApplication::font();
    const Layout small = layoutAt(8);
    const Layout large = layoutAt(16);
    QApplication::setFont(originalFont);
    QVERIFY(large.base.averageCharWidth > small.base.averageCharWidth);
    QVERIFY(large.base.charHeight > small.base.charHeight);

    // Measured in dialog units of its own font, each edge lies where it lies in the other
    // font, but for the rounding of each to a whole pixel.
    const auto inUnits = [](const QRect& pixels, DialogBaseUnits base) {
        return QRectF(4.0 * pixels.x() / base.averageCharWidth, 8.0 * pixels.y() / base.charHeight,
                      4.0 * pixels.width() / base.averageCharWidth, 8.0 * pixels.height() / base.charHeight);
    };
    for (qsizetype i = 0; i < small.rects.size(); ++i) {
        const QRectF smallUnits = inUnits(small.rects[i], small.base);
        const QRectF largeUnits = inUnits(large.rects[i], large.base);
        for (const auto edge : {&QRectF::left, &QRectF::top, &QRectF::right, &QRectF::bottom}) {
            QVERIFY2(qAbs((smallUnits.*edge)() - (largeUnits.*edge)()) <= 1.0,
                     qPrintable(QStringLiteral("rectangle %1: %2 units against %3")
                                    .arg(i)
                                    .arg((smallUnits.*edge)())
                                    .arg((largeUnits.*edge)())));
        }
    }
}

void MainDialogTest::buttons_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("exit") << "exitButton"
                          << "E&xit"
                          << "" << false;
    QTest::newRow("generate") << "generateButton"
                              << "..."
                              << "New saying" << true;
}

void MainDialogTest::buttons()
{
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(bool, isDefault);
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    // Move the focus off the buttons: a focused button stands in as the default.
    d.SayingEdit()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), d.SayingEdit());

    auto* button = qobject_cast<QPushButton*>(d.Control(objectName));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->accessibleName(), accessibleName);
    QCOMPARE(button->isDefault(), isDefault);
    QVERIFY(button->autoDefault());
}

void MainDialogTest::windowIsAFixedCaptionedDialogCentredOnTheScreen()
{
    DialogUnderTest d;
    QVERIFY(d.ShowActive());

    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Pondermill"));
    const Qt::WindowFlags flags = d.dialog.windowFlags();
    QCOMPARE(d.dialog.windowType(), Qt::Window);  // a main window, which taskbars list
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    for (const Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                        Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        QVERIFY2(!flags.testFlag(absent), qPrintable(QString::number(absent, 16)));
    }
    QVERIFY(d.dialog.parentWidget() == nullptr);
    QCOMPARE(d.dialog.minimumSize(), d.dialog.size());
    QCOMPARE(d.dialog.maximumSize(), d.dialog.size());
    QVERIFY(!d.dialog.isSizeGripEnabled());

    const QList<QSize> iconSizes = d.dialog.windowIcon().availableSizes();
    for (const int side : {16, 32, 48}) {
        QVERIFY2(iconSizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }

    // On its own, the dialog is centred by Qt, allowing for a window frame it cannot know
    // yet (at most 10 pixels at the sides and 40 above); the offscreen platform draws none.
    // The program places it exactly, frame and all (CFrameCentring).
    const QPoint offCentre = d.dialog.frameGeometry().center() - d.dialog.screen()->availableGeometry().center();
    QVERIFY2(qAbs(offCentre.x()) <= 10 && qAbs(offCentre.y()) <= 40,
             qPrintable(QStringLiteral("%1, %2 off centre").arg(offCentre.x()).arg(offCentre.y())));
}

void MainDialogTest::maximisingLeavesTheWindowAsItIs()
{
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    const QRect geometry = d.dialog.geometry();
    // As the caption's maximise button does, on the window rather than the widget.
    d.dialog.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_COMPARE(d.dialog.windowHandle()->windowStates(), Qt::WindowNoState);
    QCOMPARE(d.dialog.windowState(), Qt::WindowNoState);
    QCOMPARE(d.dialog.geometry(), geometry);
    QVERIFY(d.dialog.isVisible());
}

void MainDialogTest::firstSayingIsInPlaceBeforeTheWindowShows()
{
    DialogUnderTest d;
    QCOMPARE(d.sayings.calls, 1);
    QVERIFY2(IsWellFormed(d.ShownSaying()), qPrintable(d.ShownSaying()));
    QCOMPARE(d.ShownSaying(), ToQString(d.sayings.made.front()));

    QVERIFY(d.ShowActive());
    QCOMPARE(d.sayings.calls, 1);
}

void MainDialogTest::defaultMakerIsSeededFromTheClock()
{
    // Retried in the rare case that the clock second changes while the dialog is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        CPondermillDlg dialog;
        const std::time_t after = std::time(nullptr);
        if (before != after) {
            continue;
        }
        const QString shown = dialog.findChild<QLineEdit*>(QStringLiteral("sayingEdit"))->text();
        pondermill::CSayingMaker sameSecond(static_cast<std::uint32_t>(before));
        QCOMPARE(shown, ToQString(sameSecond.MakeSaying()));
        return;
    }
    QSKIP("the clock second changed during every attempt");
}

void MainDialogTest::focusStartsOnExitAndTabCyclesTheControls_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focusAfterEachPress");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringList{"sayingEdit", "generateButton", "exitButton"};
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << QStringList{"generateButton", "sayingEdit", "exitButton"};
}

void MainDialogTest::focusStartsOnExitAndTabCyclesTheControls()
{
    QFETCH(int, key);
    QFETCH(QStringList, focusAfterEachPress);
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    QTRY_COMPARE(QApplication::focusWidget(), d.Control(QStringLiteral("exitButton")));

    QStringList focus;
    for (int press = 0; press < focusAfterEachPress.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        focus << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(focus, focusAfterEachPress);
}

void MainDialogTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("newSayings");
    QTest::addColumn<int>("outcome");
    const int none = Qt::NoModifier;
    QTest::newRow("Enter on Exit") << "exitButton" << int(Qt::Key_Return) << none << 0 << int(Accepted);
    QTest::newRow("Space on Exit") << "exitButton" << int(Qt::Key_Space) << none << 0 << int(Accepted);
    QTest::newRow("Enter on ...") << "generateButton" << int(Qt::Key_Return) << none << 1 << int(StaysOpen);
    QTest::newRow("Space on ...") << "generateButton" << int(Qt::Key_Space) << none << 1 << int(StaysOpen);
    QTest::newRow("Enter in the saying") << "sayingEdit" << int(Qt::Key_Return) << none << 1 << int(StaysOpen);
    QTest::newRow("keypad Enter in the saying")
        << "sayingEdit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << int(StaysOpen);
    QTest::newRow("Space in the saying") << "sayingEdit" << int(Qt::Key_Space) << none << 0 << int(StaysOpen);
    QTest::newRow("Alt+X on ...") << "generateButton" << int(Qt::Key_X) << int(Qt::AltModifier) << 0 << int(Accepted);
    QTest::newRow("Alt+X in the saying") << "sayingEdit" << int(Qt::Key_X) << int(Qt::AltModifier) << 0
                                         << int(Accepted);
    QTest::newRow("Esc on Exit") << "exitButton" << int(Qt::Key_Escape) << none << 0 << int(Rejected);
    QTest::newRow("Esc in the saying") << "sayingEdit" << int(Qt::Key_Escape) << none << 0 << int(Rejected);
    QTest::newRow("F1") << "exitButton" << int(Qt::Key_F1) << none << 0 << int(StaysOpen);
}

void MainDialogTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, newSayings);
    QFETCH(int, outcome);
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    QWidget* focused = d.Control(focus);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QSignalSpy finished(&d.dialog, &QDialog::finished);

    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    if (outcome == StaysOpen) {
        // Long enough for a button's animated click to land.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 0);
        QVERIFY(d.dialog.isVisible());
    } else {
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().toInt(), outcome);
    }
    QCOMPARE(d.sayings.calls, 1 + newSayings);
    // Each new saying is the next that the dialog's maker makes.
    QCOMPARE(d.ShownSaying(), SayingOfCall(kSeed, 1 + newSayings));
    QVERIFY2(IsWellFormed(d.ShownSaying()), qPrintable(d.ShownSaying()));
}

void MainDialogTest::keysEndAModalRun_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << int(Accepted);
    QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << int(Accepted);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << int(Rejected);
}

void MainDialogTest::keysEndAModalRun()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    DialogUnderTest d;
    QTimer::singleShot(0, &d.dialog, [&d, key, modifiers] {
        if (QTest::qWaitForWindowActive(&d.dialog)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
    });
    // Ends a run that the key failed to end, so the failure shows instead of a hang.
    QTimer::singleShot(5000, &d.dialog, [&d] { d.dialog.done(StaysOpen); });

    QCOMPARE(d.dialog.exec(), result);
}

void MainDialogTest::eachClickOnGenerateMakesOneSaying_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("1") << 1;
    QTest::newRow("25") << 25;
}

void MainDialogTest::eachClickOnGenerateMakesOneSaying()
{
    QFETCH(int, clicks);
    DialogUnderTest d;
    QVERIFY(d.ShowActive());

    for (int click = 0; click < clicks; ++click) {
        QTest::mouseClick(d.Control(QStringLiteral("generateButton")), Qt::LeftButton);
    }

    QCOMPARE(d.sayings.calls, clicks + 1);
    QCOMPARE(d.ShownSaying(), ToQString(d.sayings.made.back()));
    // The same seed gives the same sequence, so this also shows the maker is asked in turn.
    pondermill::CSayingMaker sameSeed(kSeed);
    for (const std::string& saying : d.sayings.made) {
        QCOMPARE(saying, sameSeed.MakeSaying());
    }
}

void MainDialogTest::startingOverShowsTheNewSayingsFromTheirFirst()
{
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    constexpr std::uint32_t kOtherSecond = 1797588136;

    d.dialog.StartOver(SayingsOf(pondermill::CSayingMaker(kOtherSecond)));
    const QString first = d.ShownSaying();
    QTest::mouseClick(d.Control(QStringLiteral("generateButton")), Qt::LeftButton);

    pondermill::CSayingMaker sameSecond(kOtherSecond);
    QCOMPARE(first, ToQString(sameSecond.MakeSaying()));
    QCOMPARE(d.ShownSaying(), ToQString(sameSecond.MakeSaying()));
    QCOMPARE(d.sayings.calls, 1);
}

void MainDialogTest::clickingExitEndsTheDialog()
{
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    QSignalSpy finished(&d.dialog, &QDialog::finished);

    QTest::mouseClick(d.Control(QStringLiteral("exitButton")), Qt::LeftButton);

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.front().front().toInt(), int(Accepted));
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.sayings.calls, 1);
}

void MainDialogTest::sayingCanBeCopiedButNotChanged()
{
    DialogUnderTest d;
    QVERIFY(d.ShowActive());
    QLineEdit* edit = d.SayingEdit();
    const QString saying = d.ShownSaying();
    QVERIFY(edit->isReadOnly());
    QCOMPARE(edit->alignment(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(edit->hasFrame());

    edit->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(d.ShownSaying(), saying);

    QApplication::clipboard()->clear();
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), saying);
}

void MainDialogTest::widestSayingShowsWholeOnOneLine()
{
    // The widest of many sayings, in pixels of the dialog's font.
    const QFontMetrics metrics = CPondermillDlg(Fixed("")).fontMetrics();
    std::string widest;
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        pondermill::CSayingMaker maker(seed);
        for (int saying = 0; saying < 200; ++saying) {
            const std::string text = maker.MakeSaying();
            if (metrics.horizontalAdvance(ToQString(text)) > metrics.horizontalAdvance(ToQString(widest))) {
                widest = text;
            }
        }
    }

    CPondermillDlg dialog(Fixed(widest));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("sayingEdit"));
    QCOMPARE(edit->text(), ToQString(widest));

    // Were the text scrolled to bring either end into view, its two ends would lie closer
    // together than the text is wide. Each repaint lets the box scroll as it needs to.
    edit->setCursorPosition(0);
    edit->repaint();
    const int start = CursorX(edit);
    edit->setCursorPosition(int(edit->text().size()));
    edit->repaint();
    const int end = CursorX(edit);
    const int width = edit->fontMetrics().horizontalAdvance(edit->text());
    QVERIFY2(qAbs(end - start - width) <= 1,
             qPrintable(QStringLiteral("\"%1\" is %2 pixels wide, shown across %3 of an edit box %4 wide")
                            .arg(edit->text())
                            .arg(width)
                            .arg(end - start)
                            .arg(edit->width())));
    QVERIFY(start > 0 && end < edit->width());
}

void MainDialogTest::outOfMemoryIsReportedAndTheDialogCarriesOn_data()
{
    QTest::addColumn<std::set<int>>("outOfMemoryCalls");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("shownSaying");  // index into the sayings made, -1 for none
    QTest::newRow("at start-up: empty") << std::set<int>{1} << 0 << -1;
    QTest::newRow("at start-up, then a click") << std::set<int>{1} << 1 << 0;
    QTest::newRow("on a click: previous saying kept") << std::set<int>{2} << 1 << 0;
    QTest::newRow("on a click, then another") << std::set<int>{2} << 2 << 1;
}

void MainDialogTest::outOfMemoryIsReportedAndTheDialogCarriesOn()
{
    QFETCH(std::set<int>, outOfMemoryCalls);
    QFETCH(int, clicks);
    QFETCH(int, shownSaying);
    MessageBoxCloser closer;
    DialogUnderTest d(outOfMemoryCalls);
    QVERIFY(d.ShowActive());
    QSignalSpy finished(&d.dialog, &QDialog::finished);

    for (int click = 0; click < clicks; ++click) {
        QTest::mouseClick(d.Control(QStringLiteral("generateButton")), Qt::LeftButton);
    }

    QCOMPARE(d.sayings.calls, 1 + clicks);
    QCOMPARE(d.ShownSaying(), shownSaying < 0 ? QString() : ToQString(d.sayings.made.at(shownSaying)));
    QCOMPARE(closer.boxes.size(), size_t{1});
    const MessageBoxCloser::Box& box = closer.boxes.front();
    QCOMPARE(box.title, QStringLiteral("Pondermill"));
    QCOMPARE(box.text, QStringLiteral("Out of memory."));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(finished.count(), 0);
}

QTEST_MAIN(MainDialogTest)
#include "main_dialog_test.moc"
