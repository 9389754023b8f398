// The start-up screen: fills the text constants and the message table,
// shows the program's name, version and icon for three seconds under the
// hourglass, then opens the main window and unloads itself.
#pragma once

#include "platform/VbDialog.h"

class QFrame;
class QLabel;
class QTimer;

namespace trophnet {

class frmSplash : public platform::VbDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    void load() override;

    QFrame* Frame1;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QTimer* SplashTimer;

public slots:
    void SplashTimer_Timer();

private:
    bool hourglass_ = false;
};

}  // namespace trophnet
