#pragma once

// The one QApplication of a ui test executable, made on first use (offscreen under CTest).

#include <QApplication>

inline QApplication &app()
{
    static int argc = 1;
    static char name[] = "ui_test";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}
