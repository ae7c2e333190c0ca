// Form text parser on arbitrary text. Accepted text is normalised once and stable from then on:
// text -> binary -> text -> binary gives the same bytes the second time, and the same text. The
// conversion that keeps the lines gives the same bytes, and a line for every part, in order.
#include "docs/FormLoader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"

#include <cstdint>
#include <cstdlib>

namespace {
// the integers typed as a window's stored form types them, as formconv reads them
constexpr FormIntegerTyping typing = FormLoader::storedFormIntegerType;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray binary;
    try {
        binary = FormText::formTextToBinary(text, typing);
    } catch (const FormStreamError&) {
        return 0;
    }
    FormLines lines;
    if (FormText::formTextToBinary(text, &lines, typing) != binary || lines.empty())
        std::abort();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].first < lines[i - 1].first || lines[i].second < lines[i - 1].second)
            std::abort();
    }
    const QByteArray normalised = FormText::formBinaryToText(binary, typing);
    const QByteArray again = FormText::formTextToBinary(normalised, typing);
    if (again != binary)
        std::abort();
    if (FormText::formBinaryToText(again, typing) != normalised)
        std::abort();
    return 0;
}
