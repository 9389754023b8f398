// Reads the rich-text subset of the help documents into a QTextDocument.
// Qt has no RTF reader of its own. The subset: groups, \par \pard \plain,
// \b \i \ul \ulnone, \fs (half-points), \f with the font table, \cf with the
// colour table, \qc \ql \qr, \li \fi (twips), \tab \line, \super \sub
// \nosupersub, \'hh (Windows-1252), \uN with \ucN, escaped \\ \{ \}, and
// destinations that are skipped (\*, \info, \stylesheet, \pict and the like).
//
// Needs Qt Core and Gui only, so the fuzz build compiles it on its own. Any
// byte sequence is safe input: nesting is capped, every loop consumes input,
// and a malformed or truncated document keeps what could be read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

class QTextDocument;

namespace platform {

// Replaces the content of `doc`. Returns true when `rtf` is a rich-text
// document ("{\rtf" first) whose groups all close within the nesting cap.
// On false the document holds whatever text was read before the fault
// (nothing when the data is not rich text at all).
[[nodiscard]] bool LoadRtf(const QByteArray& rtf, QTextDocument* doc);

// Largest help document read; the largest shipped one is far below it.
constexpr size_t kMaxHelpDocumentBytes = size_t(16) << 20;

// Reads the file at `path` (already resolved by the caller) and loads it.
// A missing or unreadable file, anything but a regular file (a FIFO, a
// device, a folder) and a file larger than kMaxHelpDocumentBytes return
// false, unread, and leave an empty document.
[[nodiscard]] bool LoadRtfFile(const QString& path, QTextDocument* doc);

}  // namespace platform
