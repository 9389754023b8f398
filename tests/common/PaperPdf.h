// What the tests of the printed paper share: a printout laid out straight
// onto a PDF writer in memory, with the page set-up of a print run, then
// written out for poppler to read back; and the painter surface that notes
// where its pictures go and every text it draws.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "reports/PainterSurface.h"
#include "reports/PrintSurface.h"

namespace paperpdf {

// The page set-up of a print run laid out straight onto a PDF writer.
inline void SetLandscapePaper(QPdfWriter& writer, int paper, double marginMm)
{
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Landscape,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
}

inline bool WritePdf(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// The painter surface noting where its pictures go, in twips, and every
// text it draws, as a recorder would.
class PictureNotingSurface : public trophnet::PainterSurface {
public:
    using PainterSurface::PainterSurface;
    std::vector<std::pair<int, QRectF>> pictures;
    std::vector<trophnet::RecordingSurface::Item> texts;

protected:
    void drawText(double x, double y, const trophnet::PrintFont& font, const std::string& text) override
    {
        trophnet::RecordingSurface::Item item;
        item.Page = Page();
        item.X = x;
        item.Y = y;
        item.Font = font;
        item.Text = text;
        item.Width = textWidth(font, text);
        item.Height = lineHeight(font);
        texts.push_back(item);
        PainterSurface::drawText(x, y, font, text);
    }
    void drawPicture(const trophnet::PrintPicture& picture, double x, double y, double width,
                     double height) override
    {
        pictures.emplace_back(Page(), QRectF(x, y, width, height));
        PainterSurface::drawPicture(picture, x, y, width, height);
    }
};

}  // namespace paperpdf
