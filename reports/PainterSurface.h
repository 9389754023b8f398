// The print surface over a QPainter on a paged device (a QPrinter, or a
// QPdfWriter for files): twips mapped to the device's resolution from the
// top-left corner of the printable area, fonts sized in twips, and the
// average character width of a face worked out from its own letters.
#pragma once

#include <QFont>
#include <functional>
#include <map>
#include <tuple>

#include "reports/PrintSurface.h"

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace trophnet {

// A picture that can paint itself into a rectangle of twips on a painter.
class PainterPicture : public PrintPicture {
public:
    virtual void Paint(QPainter& painter, const QRectF& target) const = 0;
};

class PainterSurface : public PrintSurface {
public:
    // The painter is active on the device. `newPage` adds a page to the
    // job and says whether it could.
    PainterSurface(QPainter& painter, QPagedPaintDevice& device, std::function<bool()> newPage);

    double averageCharWidth(const PrintFont& font) const override;
    double lineHeight(const PrintFont& font) const override;
    double textWidth(const PrintFont& font, const std::string& text) const override;
    double ascent(const PrintFont& font) const override;
    PrintArea pageArea() const override;

    // The face and size the device draws a print font with (pixel size in
    // twips).
    static QFont DeviceFont(const PrintFont& font);

protected:
    void drawText(double x, double y, const PrintFont& font, const std::string& text) override;
    bool startPage() override;
    void drawPicture(const PrintPicture& picture, double x, double y, double width, double height) override;
    void setLandscape() override;

private:
    void useTwips();
    bool painting();
    struct Metrics {
        double average = 0, line = 0, ascent = 0;
    };
    const Metrics& metrics(const PrintFont& font) const;

    QPainter& painter_;
    QPagedPaintDevice& device_;
    std::function<bool()> newPage_;
    mutable std::map<std::tuple<std::string, double, bool, bool>, Metrics> metrics_;
};

}  // namespace trophnet
