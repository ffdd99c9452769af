#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

// The window side of the program, built as a module of its own (pondermill-window.so) that
// the program loads only once it knows it is the first copy: a later copy then never loads
// Qt's GUI libraries, which make up most of its start-up time.

// How the window hears of later launches: it hands over an object whose lifetime bounds the
// subscription, and what to do with each launch's startup context.
using ActivationSubscription =
    std::function<void(QObject* context, std::function<void(const QVariantMap& platformData)> onActivation)>;

// Opens the window system and runs the dialog until it closes; gives the program's exit
// status: 0, or 1 when no window can be opened.
extern "C" int pondermill_run_window(int* argc, char** argv, const ActivationSubscription* subscribe);
