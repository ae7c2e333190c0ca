// Build step: writes the help window's stored form data, its document set Docs1 holding the two
// RTF documents, with our form writer. Usage: helpform OUT HELP_RTF TEACHER_RTF
#include "kit/formstream/Error.h"
#include "kit/formstream/FormObject.h"
#include "kit/formstream/FormWriter.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {


// A document as the list stores it: four empty macros and its RTF; everything else at its default.
FormProperties document(const QByteArray& rtf)
{
    return {{"MacroBack", FormValue::fromItems({})},
            {"MacroDemo", FormValue::fromItems({})},
            {"MacroNext", FormValue::fromItems({})},
            {"MacroPrev", FormValue::fromItems({})},
            {"RTF", FormValue::fromBytes(rtf)}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: helpform OUT HELP_RTF TEACHER_RTF\n");
        return 2;
    }
    std::vector<FormProperties> documents;
    for (int i = 2; i < 4; ++i) {
        QFile in(QString::fromLocal8Bit(argv[i]));
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "helpform: %s: cannot read\n", argv[i]);
            return 1;
        }
        documents.push_back(document(in.readAll()));
    }
    FormObject docs;
    docs.className = "TDocs";
    docs.name = "Docs1";
    docs.properties = {{"RichEdit", FormValue::fromIdentifier("RichEdit1")},
                       {"Left", FormValue::fromInteger(40)},
                       {"Top", FormValue::fromInteger(340)},
                       {"List", FormValue::fromItems(std::move(documents))},
                       {"Selected", FormValue::fromInteger(0)}};
    FormObject form;
    form.className = "TForm7";
    form.name = "Form7";
    form.children.push_back(std::move(docs));

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    try {
        const QByteArray data = FormWriter::writeForm(form);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            std::fprintf(stderr, "helpform: %s: cannot write\n", argv[1]);
            return 1;
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "helpform: %s\n", e.what());
        return 1;
    }
    return 0;
}
