// Form text parser on arbitrary text. Accepted text is normalised once and stable from then on:
// text -> binary -> text -> binary gives the same bytes the second time, and the same text.
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray binary;
    try {
        binary = kit::formTextToBinary(text);
    } catch (const kit::FormStreamError&) {
        return 0;
    }
    const QByteArray normalised = kit::formBinaryToText(binary);
    const QByteArray again = kit::formTextToBinary(normalised);
    if (again != binary)
        std::abort();
    if (kit::formBinaryToText(again) != normalised)
        std::abort();
    return 0;
}
