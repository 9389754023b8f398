#include "InputHabits.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace platform {

namespace {

// The controls whose value or choice Qt turns with the wheel. A scroll
// bar is turned for what it is there for: scrolling.
bool TurnsChoiceOnWheel(const QObject* o)
{
    if (qobject_cast<const QScrollBar*>(o))
        return false;
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QAbstractSlider*>(o) || qobject_cast<const QTabBar*>(o);
}

class HabitsFilter : public QObject {
public:
    explicit HabitsFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // The focus comes to a wheeled control before any filter sees
            // the wheel itself, so the control must not ask for it. Every
            // widget is polished before it is first shown.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            if (TurnsChoiceOnWheel(watched)) {
                // Left unaccepted, the turn goes on to the control's parent.
                e->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void InstallInputHabits()
{
    static QPointer<HabitsFilter> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || (installed && installed->parent() == app))
        return;
    installed = new HabitsFilter(app);
    app->installEventFilter(installed);
}

}  // namespace platform
