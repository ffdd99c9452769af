#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>

#include "saying_maker.h"

class QLineEdit;
class QPushButton;

// Where the dialog's sayings come from: each call gives the next one.
using SayingSource = std::function<std::string()>;

// The sayings of maker, one after the other.
SayingSource SayingsOf(pondermill::CSayingMaker maker);

// The program's one window: a read-only line with the current saying, a "..." button that
// replaces it and an "E&xit" button. A saying is in place before the window first shows.
class CPondermillDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog shows the sayings of nextSaying; by default those of a maker seeded from the
    // clock as the dialog is made.
    explicit CPondermillDlg(SayingSource nextSaying = SayingsOf(pondermill::CSayingMaker()), QWidget* parent = nullptr);

    // Shows the first saying of nextSaying in place of the current one, and its next ones
    // from then on: the sayings start over, as in a window opened anew.
    void StartOver(SayingSource nextSaying);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnInitDialog();
    void OnGenerate();

    QIcon m_icon;
    SayingSource m_nextSaying;
    QPushButton* m_exitButton;
    QLineEdit* m_sayingEdit;
};
