// The tab control of the food web windows and the output windows: tabs can
// be hidden one by one and wrap into rows of a set width, the first tab at
// the top left (Qt's tab bar keeps one row and cannot hide a tab).
#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

class QStackedWidget;

namespace platform {

// One tab of the strip, drawn by the style as a tab.
class TabButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabButton(const QString& caption, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The tab control: tabs can be hidden one by one and the visible tabs are
// laid out in rows of tabsPerRow(), the first tab at the top left.
class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent);

    // Adds a tab with a page; returns the page to put the tab's controls on.
    QWidget* addTab(const QString& caption);
    int count() const { return static_cast<int>(tabs_.size()); }
    QWidget* page(int index) const;
    TabButton* tabButton(int index) const;

    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;
    int visibleCount() const;

    void setTabsPerRow(int perRow);
    int tabsPerRow() const { return perRow_; }
    int rowCount() const;   // rows the visible tabs fill
    int rowOf(int index) const;  // -1 for a hidden tab

    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);

    // Height of one row of tabs in pixels.
    static int rowHeight();

    // Where the pages' origin lies in the control, in pixels: controls whose
    // places are given relative to the whole tab control are moved by it.
    // Valid at any time, also before the control is first shown.
    QPoint pageOrigin() const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    struct Tab {
        TabButton* button;
        QWidget* page;
        bool visible;
    };
    std::vector<Tab> tabs_;
    QStackedWidget* pages_;
    int perRow_ = 5;
    int current_ = -1;
};

}  // namespace platform
