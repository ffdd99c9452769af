#pragma once

#include <QDialog>
#include <QIcon>
#include <memory>

#include "saying_maker.h"

class QLineEdit;
class QPushButton;

// The program's one window: a read-only line with the current saying, a "..." button that
// replaces it and an "E&xit" button. A saying is in place before the window first shows.
class CPondermillDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog asks sayingMaker for its sayings; by default a maker seeded from the clock.
    explicit CPondermillDlg(
        std::unique_ptr<pondermill::CSayingMaker> sayingMaker = std::make_unique<pondermill::CSayingMaker>(),
        QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnInitDialog();
    void OnGenerate();

    QIcon m_icon;
    std::unique_ptr<pondermill::CSayingMaker> m_sayingMaker;
    QPushButton* m_exitButton;
    QLineEdit* m_sayingEdit;
};
