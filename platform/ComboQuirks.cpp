#include "ComboQuirks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QtGlobal>

namespace platform {

void PickOnlyFromList(QComboBox* box)
{
    // The combo box's own link from its line edit's editingFinished looks
    // the text up in the list, selects it and reports it as picked.
    if (QLineEdit* edit = box->lineEdit())
        QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
}

bool OpensOwnList(const QComboBox* box, const QFocusEvent* e)
{
    // The list's popup takes the focus first with the popup reason, then
    // once more when its window becomes active.
    if (e->reason() == Qt::PopupFocusReason)
        return true;
    // A list that has closed again keeps no one in the box.
    const QWidget* now = QApplication::focusWidget();
    return now && box->view() && now->window() == box->view()->window() && box->view()->window()->isVisible();
}

void NameListBox::showPopup()
{
    if (beforeDropDown_)
        beforeDropDown_();
    QComboBox::showPopup();
}

void BeforeDropDown(QComboBox* box, std::function<void()> reread)
{
    auto* names = qobject_cast<NameListBox*>(box);
    if (!names) {
        // A name box that cannot say when its list drops down would show
        // names another copy removed: a fault of the window that made it.
        qCritical("the name box %s is no NameListBox", qPrintable(box->objectName()));
        return;
    }
    names->beforeDropDown_ = std::move(reread);
}

}  // namespace platform
