#include "main_dialog.h"

#include <QEvent>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <new>
#include <utility>

#include "control_ids.h"
#include "dialog_units.h"

namespace {

// The layout, in dialog units of the dialog's font.
constexpr QSize kClientSize(419, 30);
constexpr QRect kExitRect(384, 7, 28, 14);
constexpr QRect kSayingRect(7, 7, 351, 14);
constexpr QRect kGenerateRect(361, 7, 19, 14);

// Read as PNG outright: finding out the format would first load every image plugin,
// which costs start-up time and memory.
QPixmap LoadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

void PlaceControl(QWidget* control, const char* objectName, int controlId, const QRect& unitRect, DialogBaseUnits base)
{
    control->setObjectName(QLatin1String(objectName));
    control->setProperty(kControlIdProperty, controlId);
    control->setGeometry(DialogUnitsToPixels(unitRect, base));
}

}  // namespace

SayingSource SayingsOf(pondermill::CSayingMaker maker)
{
    return [maker = std::move(maker)]() mutable { return maker.MakeSaying(); };
}

CPondermillDlg::CPondermillDlg(SayingSource nextSaying, QWidget* parent)
    // A plain window rather than Qt::Dialog: on X11 a dialog is made transient for the
    // application, and many taskbars then leave it out. No system menu, so the caption
    // carries no close, minimise or maximise buttons; Esc and "E&xit" end the dialog.
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_nextSaying(std::move(nextSaying)),
      m_exitButton(new QPushButton(tr("E&xit"), this)),
      m_sayingEdit(new QLineEdit(this))
{
    // Tab order: "E&xit", the saying, "...".
    auto* generateButton = new QPushButton(tr("..."), this);
    setTabOrder(m_exitButton, m_sayingEdit);
    setTabOrder(m_sayingEdit, generateButton);

    setWindowTitle(tr("Pondermill"));
    const DialogBaseUnits base = BaseUnitsOf(fontMetrics());
    setFixedSize(DialogUnitsToPixels(QRect(QPoint(0, 0), kClientSize), base).size());

    PlaceControl(m_exitButton, "exitButton", IDOK, kExitRect, base);
    // Enter on a focused button presses that button; elsewhere it presses "...".
    m_exitButton->setAutoDefault(true);
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::accept);

    PlaceControl(m_sayingEdit, "sayingEdit", IDC_SAYING, kSayingRect, base);
    m_sayingEdit->setReadOnly(true);
    m_sayingEdit->setAlignment(Qt::AlignCenter);
    m_sayingEdit->setAccessibleName(tr("Saying"));

    PlaceControl(generateButton, "generateButton", IDC_GENERATE, kGenerateRect, base);
    generateButton->setAutoDefault(true);
    generateButton->setDefault(true);
    generateButton->setAccessibleName(tr("New saying"));
    connect(generateButton, &QPushButton::clicked, this, &CPondermillDlg::OnGenerate);

    for (const char* size : {"16", "32", "48"}) {
        m_icon.addPixmap(LoadPng(QStringLiteral(":/icons/pondermill-%1.png").arg(QLatin1String(size))));
    }

    OnInitDialog();
}

void CPondermillDlg::OnInitDialog()
{
    setWindowIcon(m_icon);
    OnGenerate();
    // Set explicitly: with a default button in the dialog, Qt would otherwise focus that.
    m_exitButton->setFocus();
}

void CPondermillDlg::StartOver(SayingSource nextSaying)
{
    m_nextSaying = std::move(nextSaying);
    OnGenerate();
}

void CPondermillDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The window has a fixed size, but the caption that Qt draws itself on Wayland offers to
    // maximise it all the same: it stays as it is.
    if (event->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }
}

void CPondermillDlg::OnGenerate()
{
    try {
        const std::string saying = m_nextSaying();
        m_sayingEdit->setText(QString::fromLatin1(saying.data(), static_cast<qsizetype>(saying.size())));
    } catch (const std::bad_alloc&) {
        // Only this saying is lost: the previous one stays and the dialog carries on. Before
        // the window first shows, the box goes mid-screen rather than by the window's corner.
        QMessageBox::warning(isVisible() ? this : nullptr, windowTitle(), tr("Out of memory."));
    }
}
