/*
 * Runs the dialog's own modal loop, or shows it for a live ModalScript to drive.
 */
#include "Modal.h"

#include <QApplication>
#include <QDialog>

#include "TestSeams.h"

namespace platform {

int RunModal(QDialog* dialog)
{
    ModalScript* script = ModalScript::driving();
    if (!script)
        return dialog->exec();
    // Zeroed so that a script that never closes the dialog gets 0.
    dialog->setResult(0);
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    QApplication::processEvents();
    script->drive(dialog);
    if (dialog->isVisible())
        dialog->hide();
    return dialog->result();
}

}  // namespace platform
