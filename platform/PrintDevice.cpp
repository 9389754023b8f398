/*
 * Passes each print-device step straight to Qt, unless a test has set a fake in its place;
 * Devices() chooses between the two again on every call.
 */
#include "PrintDevice.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace platform {

namespace {

class QtDevices : public PrintDevices {
public:
    bool newPage(QPagedPaintDevice& device, QPainter&) override { return device.newPage(); }
    bool end(QPainter& painter) override { return painter.end(); }
    QPrinter::PrinterState state(const QPrinter& printer) override { return printer.printerState(); }
};

QtDevices g_qt;
// Null unless a PrintDevicesForTests has set it.
PrintDevices* g_fake = nullptr;

}  // namespace

PrintDevices& Devices() { return g_fake ? *g_fake : g_qt; }
PrintDevicesForTests::PrintDevicesForTests(PrintDevices& devices) : SeamGuard(g_fake, &devices) {}

}  // namespace platform
