/*
 * Gathers program-wide services for the windows: the program folder and paths under it found
 * whatever their letter case, the desktop size with a test override, a counted wait cursor,
 * picture loading, and colour, twip and font conversions. The shared state is two file-scope
 * values: the desktop override and the hourglass depth, which ShowHourglass and RestorePointer
 * must pair.
 */
#include "Platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QScreen>
#include <QWidget>

#include "core/CasePath.h"
#include "core/SimulationState.h"
#include "core/UnitText.h"

namespace platform {

namespace {
QSize g_desktopOverride;
int g_hourglassDepth = 0;
}  // namespace

QString ProgramFolder() { return QString::fromStdString(trophnet::ProgramFolder()); }

void SetProgramFolder(const QString& folder) { trophnet::SetProgramFolder(folder.toStdString()); }

QString ResolvePath(const QString& relative)
{
    return QString::fromStdString(
        trophnet::FindUnderIgnoringCase(ProgramFolder().toStdString(), relative.toStdString()));
}

QString UnitCaption(const char* text) { return QString::fromStdString(trophnet::ComposeUnits(text)); }

QSize DesktopSize()
{
    // An invalid or empty override (the default QSize, or one of zero size) falls through to the
    // primary screen's whole geometry, not its available area; with no screen at all, 800 by 600.
    if (g_desktopOverride.isValid() && !g_desktopOverride.isEmpty())
        return g_desktopOverride;
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(800, 600);
}

DesktopSizeForTests::DesktopSizeForTests(const QSize& size) : SeamGuard(g_desktopOverride, size) {}

void CenterOnScreen(QWidget* w)
{
    const QSize d = DesktopSize();
    // Centres the frame, title bar and borders included, where Qt reports one. A 400 by 300 frame
    // on a 1024 by 768 desktop lands at 312, 234.
    const QSize s = w->frameGeometry().size().isValid() ? w->frameGeometry().size() : w->size();
    w->move((d.width() - s.width()) / 2, (d.height() - s.height()) / 2);
}

HourglassGuard::HourglassGuard()
{
    ShowHourglass();
    // Set only after the show, so the destructor restores only for a guard that did show.
    active_ = true;
}

HourglassGuard::~HourglassGuard()
{
    if (active_)
        RestorePointer();
}

void ShowHourglass()
{
    ++g_hourglassDepth;
    // The depth is counted even without a GUI application, so shows and restores stay paired in
    // tests without a GUI. The cursor itself is set only where a QGuiApplication runs.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestorePointer()
{
    // Restores beyond the shows are ignored, so the depth never goes below zero and no unmatched
    // restoreOverrideCursor is called.
    if (g_hourglassDepth <= 0)
        return;
    --g_hourglassDepth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

bool HourglassShown() { return g_hourglassDepth > 0; }

QPixmap LoadPicture(const QString& relativePath)
{
    const QString path = ResolvePath(relativePath);
    if (!QFileInfo(path).isFile())
        return QPixmap();
    QImageReader reader(path);
    QImage img = reader.read();
    if (img.isNull()) {
        // Icon files hold several sizes; QIcon picks the largest it can read.
        QIcon icon(path);
        const QList<QSize> sizes = icon.availableSizes();
        if (sizes.isEmpty())
            return QPixmap();
        return icon.pixmap(sizes.last());
    }
    return QPixmap::fromImage(img);
}

QColor VbColor(uint32_t bgr)
{
    // Blue sits in the high byte and red in the low: 0x0000FF gives red 255, green 0, blue 0.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void InstallFontSubstitutions()
{
    // Liberation Sans has Arial's metrics, the nearest to the bitmap face the
    // captions were sized for; DejaVu is wider and wraps them.
    QFont::insertSubstitutions(QLatin1String(kDialogFaceName),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // The narrow face of a grid whose texts would not fit its window in the
    // regular one.
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont VbFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont DialogFont(bool bold) { return DialogFaceFont(kDialogPoints, bold); }

QFont DialogFaceFont(double points, bool bold) { return VbFont(QLatin1String(kDialogFaceName), points, bold); }

void NameNotFound(const char* what, const char* name)
{
    qCritical("Trophnet: no %s named \"%s\"", what, name);
}

}  // namespace platform
