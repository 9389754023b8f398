// The steps of a print job where the device it paints on can fail on its
// own: adding a page, closing the document (for a printer, handing it to
// the printing system) and the state the printer is left in. A job asks
// these through Devices(), so that a test can put a fake device in their
// place and make each step fail as a worn printer or a stuck driver would,
// faults no test can cause on a real device.
//
//   platform::PrintDevices& devices = platform::Devices();
//   if (!devices.newPage(*device, painter)) ... the page was refused ...
//   if (!devices.end(painter)) ... the document could not be closed ...
//   if (devices.state(printer) == QPrinter::Error) ...
#pragma once

#include <QPrinter>

#include "core/TestSeam.h"

class QPagedPaintDevice;
class QPainter;

namespace platform {

class PrintDevices {
public:
    virtual ~PrintDevices() = default;
    // A new page on `device`, which `painter` paints; false when the device
    // refuses it. The device may end the painting on its own here.
    virtual bool newPage(QPagedPaintDevice& device, QPainter& painter) = 0;
    // Ends the painting, which closes the document; false when it could
    // not be closed.
    virtual bool end(QPainter& painter) = 0;
    // The printer's state after its document was painted.
    virtual QPrinter::PrinterState state(const QPrinter& printer) = 0;
};

// Qt's own devices, or the fake a test set.
PrintDevices& Devices();

// Tests only: Devices() is `devices` for as long as this lives.
class PrintDevicesForTests : private trophnet::SeamGuard<PrintDevices*> {
public:
    explicit PrintDevicesForTests(PrintDevices& devices);
};

}  // namespace platform
