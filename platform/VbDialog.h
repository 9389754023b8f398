// The frame every window but the main window shares: a fixed dialog frame
// with no caption bar of its own, centred on the screen when it loads,
// closed only through its own buttons (Escape and the window manager's
// close do nothing), with the title strip across its top.
#pragma once

#include <QDialog>

class QLabel;

namespace platform {

class VbDialog : public QDialog {
    Q_OBJECT
public:
    explicit VbDialog(QWidget* parent = nullptr);

    // The window's Load event. Called by whoever opens the window, before
    // it is shown; subclasses do their Load work here and call the base,
    // which centres the window.
    virtual void load();

    // Hides and unloads the window with the given result code.
    void unload(int result = QDialog::Accepted);
    // How often unload() has closed it: the one way its buttons close it.
    int timesUnloaded() const { return unloads_; }

    // The strip across the top in TitleStripColor, white bold centred text,
    // 255 twips high; `points` is 10 for most windows.
    QLabel* addTitleStrip(const QString& text, int widthTwips, double points = 10.0);

    // Fixed size given in twips.
    void setTwipsSize(int widthTwips, int heightTwips);

public slots:
    void reject() override;  // Escape: windows close only through their buttons

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool unloading_ = false;
    int unloads_ = 0;
};

}  // namespace platform
