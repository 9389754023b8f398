#include "Modal.h"

#include <QApplication>
#include <QDialog>

namespace platform {

namespace {
ModalDriver g_driver;
}

void SetModalDriver(ModalDriver driver) { g_driver = std::move(driver); }

int RunModal(QDialog* dialog)
{
    if (!g_driver)
        return dialog->exec();
    dialog->setResult(0);
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    QApplication::processEvents();
    g_driver(dialog);
    if (dialog->isVisible())
        dialog->hide();
    return dialog->result();
}

}  // namespace platform
