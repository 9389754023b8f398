// A print device that fails where a test says, for the device faults no
// test can cause on a real one. It installs itself for its lifetime and
// otherwise does what Qt's devices do.
//
//   printfaults::FaultyDevice device;
//   device.refusePage = 1;  // the next page is refused
//   ...print...
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>

#include "platform/PrintDevice.h"

namespace printfaults {

class FaultyDevice : public platform::PrintDevices {
public:
    FaultyDevice() = default;
    FaultyDevice(const FaultyDevice&) = delete;
    FaultyDevice& operator=(const FaultyDevice&) = delete;

    // The `n`th new page from now is refused (1: the next one); 0: none.
    int refusePage = 0;
    // The `n`th new page from now is added, and then the device ends the
    // painting on its own, as a printer that gave up would; 0: never.
    int losePainting = 0;
    // Closing the document fails (after the painter ended all the same).
    bool failEnd = false;
    // The printer is in its error state after its document was painted.
    bool printerError = false;
    // Called right before the document is closed, that is, handed to the
    // printing system (a test changes the queue there).
    std::function<void()> beforeHandOver;

    bool newPage(QPagedPaintDevice& device, QPainter& painter) override
    {
        if (refusePage > 0 && --refusePage == 0)
            return false;
        if (!device.newPage())
            return false;
        if (losePainting > 0 && --losePainting == 0)
            painter.end();
        return true;
    }

    bool end(QPainter& painter) override
    {
        if (beforeHandOver)
            beforeHandOver();
        return painter.end() && !failEnd;
    }

    QPrinter::PrinterState state(const QPrinter& printer) override
    {
        return printerError ? QPrinter::Error : printer.printerState();
    }

private:
    // Put in place of Qt's devices for as long as this lives.
    const platform::PrintDevicesForTests installed_{*this};
};

}  // namespace printfaults
