// A document's RTF text: a byte stream (the RTF as stored, code page 1251) that knows its document.
#pragma once

#include <QBuffer>

class TDoc;

class TRTFStream : public QBuffer
{
    Q_OBJECT
public:
    explicit TRTFStream(TDoc* doc);
    ~TRTFStream() override;

    TDoc* Doc() const { return m_doc; }
    // Replaces the whole content; the position goes to the end, as after writing.
    void setDataString(const QByteArray& bytes);

private:
    TDoc* m_doc;
};
