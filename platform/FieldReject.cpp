/*
 * Marks an input box as refused. It finds the widget that paints the box's text background, tints
 * it with the error colour, moves the focus to the box and shows a warning. RejectField also sets
 * the shared InputError flag. RestoreFieldColour and FieldHighlighted undo and test the tint.
 * CheckBoxes reads each box's text in order, passes the list to a check, and rejects the box at
 * the index the failure names.
 */
#include "FieldReject.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "MessageBox.h"
#include "Platform.h"
#include "core/SimulationState.h"

namespace platform {

namespace {

// The part of the box that paints the text background: an editable combo
// box paints it in its line edit.
QWidget* Surface(QWidget* box)
{
    // A combo box that is not editable has no line edit and paints its own background.
    if (auto* c = qobject_cast<QComboBox*>(box))
        if (c->lineEdit())
            return c->lineEdit();
    return box;
}

void SetBase(QWidget* box, const QColor& colour)
{
    // When Surface returns the box itself, the same palette is simply set twice.
    for (QWidget* w : {box, Surface(box)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, colour);
        w->setPalette(p);
    }
}

void ClearText(QWidget* box)
{
    // A widget of any other type keeps its text.
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->clear();
    else if (auto* c = qobject_cast<QComboBox*>(box))
        c->setEditText(QString());
    else if (auto* t = qobject_cast<QTextEdit*>(box))
        t->clear();
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(box))
        pt->clear();
}

}  // namespace

std::string FieldText(const QWidget* box)
{
    if (auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text().toStdString();
    if (auto* c = qobject_cast<const QComboBox*>(box))
        return c->currentText().toStdString();
    if (auto* t = qobject_cast<const QTextEdit*>(box))
        return t->toPlainText().toStdString();
    if (auto* pt = qobject_cast<const QPlainTextEdit*>(box))
        return pt->toPlainText().toStdString();
    // Any other widget type reads as an empty text.
    return {};
}

void RejectField(QWidget* box, trophnet::FieldTest test)
{
    trophnet::SimulationState& s = trophnet::TheState();
    // The test chooses the prompt, the title and whether the box is cleared.
    const trophnet::FieldMessage m = trophnet::MessageFor(test, s.Msg);
    // Clearing runs the box's Change handling, which restores the normal
    // colour; the highlight must come after it.
    if (m.clearsText)
        ClearText(box);
    SetBase(box, VbColor(ErrorHighlightColor));
    // Focus first, so the box holds it once the message is dismissed.
    box->setFocus(Qt::OtherFocusReason);
    ShowMessage(m.prompt, s.Msg.MsgStyleWarn, m.title);
    s.Edit.InputError = trophnet::kTrue;
}

void RefuseName(QWidget* box, const std::string& message, const std::string& title)
{
    SetBase(box, VbColor(ErrorHighlightColor));
    box->setFocus(Qt::OtherFocusReason);
    // Selecting the whole text lets the user's next keystrokes replace the refused name.
    if (auto* e = qobject_cast<QLineEdit*>(Surface(box)))
        e->selectAll();
    ShowMessage(message, trophnet::TheState().Msg.MsgStyleWarn, title);
}

void RestoreFieldColour(QWidget* box)
{
    // The box gets the application's default Base colour for its class, not a colour saved from
    // before the highlight.
    SetBase(box, QApplication::palette(box).color(QPalette::Base));
}

bool FieldHighlighted(const QWidget* box)
{
    const QWidget* w = Surface(const_cast<QWidget*>(box));
    // Only the surface is compared, and only an exact match with the error colour counts.
    return w->palette().color(QPalette::Base) == VbColor(ErrorHighlightColor);
}

bool CheckBoxes(const std::vector<QWidget*>& boxes, const TextCheck& check)
{
    // The flag is reset first, so a check that passes leaves InputError false.
    trophnet::TheState().Edit.InputError = trophnet::kFalse;
    std::vector<std::string> texts;
    texts.reserve(boxes.size());
    for (const QWidget* b : boxes)
        texts.push_back(FieldText(b));
    const auto failure = check(texts);
    if (!failure)
        return true;
    // A failure index outside the list, for example -1 or 3 with three boxes, highlights no box
    // but still sets InputError.
    if (failure->field >= 0 && static_cast<size_t>(failure->field) < boxes.size())
        RejectField(boxes[static_cast<size_t>(failure->field)], failure->test);
    else
        trophnet::TheState().Edit.InputError = trophnet::kTrue;
    return false;
}

}  // namespace platform
