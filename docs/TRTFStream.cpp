#include "docs/TRTFStream.h"

TRTFStream::TRTFStream(TDoc* doc)
    : m_doc(doc)
{
    open(QIODevice::ReadWrite);
}

TRTFStream::~TRTFStream() = default;

void TRTFStream::setDataString(const QByteArray& bytes)
{
    buffer() = bytes;
    seek(bytes.size());
}
