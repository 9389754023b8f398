// Feeds arbitrary bytes to the rich-text reader: it must never crash, hang
// or read outside its input.
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

#include "platform/RtfReader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // QTextDocument needs the fonts of a GUI application; the offscreen
    // platform gives one without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    (void)platform::LoadRtf(bytes, &doc);
    // Reading the result back walks every block the reader built.
    (void)doc.toPlainText();
    return 0;
}
