// The baseline of the start-up benchmark: a bare Qt dialog with Pondermill's three
// controls and a fixed saying, and nothing else: no icon, no saying maker, no
// single-instance lock. What Pondermill takes beyond this is its own cost.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    auto* saying = new QLineEdit(QStringLiteral("A fixed saying of about the usual length stands here."));
    saying->setReadOnly(true);
    saying->setAlignment(Qt::AlignCenter);
    auto* next = new QPushButton(QStringLiteral("..."));
    next->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("E&xit"));
    QObject::connect(exit, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* row = new QHBoxLayout(&dialog);
    row->addWidget(saying, 1);
    row->addWidget(next);
    row->addWidget(exit);
    dialog.resize(640, dialog.sizeHint().height());

    dialog.show();
    return application.exec();
}
