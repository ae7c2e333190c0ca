// The rich edit control: a read-only text view that shows documents read from RTF.
#pragma once

#include <QTextEdit>

class QByteArray;
class QIODevice;

class RichEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);

    // Replaces the whole content with the RTF text (plain text when it is not RTF); the caret and
    // the view go to the beginning and the modified flag is cleared.
    void loadRtf(const QByteArray& rtf);
    // Loads what the stream holds from its current position to its end.
    void loadRtf(QIODevice& stream);
    // Empties the control and clears its modified flag.
    void clearText();

    bool modified() const;
    void setModified(bool modified);
};
