/*
 * Shows text that RtfReader writes straight into the widget's own document, in a view that can be
 * selected and scrolled but not edited. The modified flag is the document's own.
 */
#include "kit/controls/RichEdit.h"

#include "kit/rtf/RtfReader.h"

#include <QIODevice>
#include <QScrollBar>
#include <QTextDocument>

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    // read-only, but the caret still moves and text can be selected from the keyboard
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
}

void RichEdit::loadRtf(const QByteArray& rtf)
{
    RtfReader::read(rtf, *document(), logicalDpiY());
    // Moving the caret may scroll the view, so the scroll bar is set last.
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void RichEdit::loadRtf(QIODevice& stream)
{
    loadRtf(stream.readAll());
}

void RichEdit::clearText()
{
    QTextEdit::clear();
    document()->setModified(false);
}

bool RichEdit::modified() const
{
    return document()->isModified();
}

void RichEdit::setModified(bool modified)
{
    document()->setModified(modified);
}
