/*
 * Keeps the single registration behind MainWindowServices in one file-scope pointer: setInstance
 * sets it, withdraw clears it, and instance() reads it, ending the program when nothing is set.
 */
#include "windows/MainWindowServices.h"

#include <QtGlobal>

namespace {

MainWindowServices* s_instance = nullptr;

} // namespace

MainWindowServices& MainWindowServices::instance()
{
    if (!s_instance)
        qFatal("MainWindowServices: a window asked for the main window, but none is registered");
    return *s_instance;
}

void MainWindowServices::setInstance(MainWindowServices* services) { s_instance = services; }

void MainWindowServices::withdraw(const MainWindowServices* services)
{
    // Comparing first means a window that is going away cannot clear a registration made by a
    // newer one.
    if (s_instance == services)
        s_instance = nullptr;
}
