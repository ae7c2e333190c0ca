// Binary form reader on arbitrary bytes: a whole object tree, and the pull reader skipping values.
// Whatever is accepted must write back, read back and pass through the text notation unchanged.
#include "docs/FormLoader.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"
#include "kit/formstream/FormWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The integers typed as a window's stored form types them, as formconv reads them.
constexpr FormIntegerTyping typing = FormLoader::storedFormIntegerType;

// Skipping a value must end where reading it ends.
void skipAlongside(const QByteArray& in)
{
    FormReader skipper(in);
    FormReader reader(in);
    reader.setIntegerTyping(typing);
    try {
        skipper.readSignature();
        reader.readSignature();
        skipper.readName();
        reader.readName();
        skipper.readObjectName();
        reader.readObjectName();
        while (!skipper.endOfList()) {
            skipper.readName();
            reader.readName();
            skipper.skipValue();
            reader.readValue();
            if (skipper.offset() != reader.offset())
                std::abort();
        }
    } catch (const FormStreamError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    skipAlongside(in);

    FormObject root;
    try {
        root = FormReader::readForm(in, typing);
    } catch (const FormStreamError&) {
        return 0;
    }
    const QByteArray out = FormWriter::writeForm(root);
    if (FormWriter::writeForm(FormReader::readForm(out, typing)) != out)
        std::abort();
    if (FormText::formTextToBinary(FormText::formBinaryToText(out, typing), typing) != out)
        std::abort();
    return 0;
}
