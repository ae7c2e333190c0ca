/*
 * Shows one document of a stored set in a rich edit. The constructor creates the controls first,
 * then lets FormLoader read Docs1 from the form data, which ties it to RichEdit1 by name. If that
 * fails, an empty Docs1 is made instead, so showDocument can count on having one when it selects a
 * document and runs the window modally.
 */
#include "dialogs/TForm7.h"

#include "dialogs/LessonNotesFolder.h"
#include "dialogs/ModalDialog.h"
#include "docs/FormLoader.h"
#include "docs/TDocs.h"
#include "kit/formstream/Error.h"
#include "kit/platform/ErrorDisplay.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/WindowFonts.h"
#include "kit/controls/RichEdit.h"
#include "kit/controls/SystemColors.h"

#include <QCoreApplication>
#include <QFile>

TForm7::TForm7(QWidget* parent, const QByteArray& formData, const ErrorReport& report)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Методические указания"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(Fonts::courierNew(16, false));
    setClientSize(391, 377);
    move(193, 109);

    // The object name matters: the stored form data refers to this control as "RichEdit1", so it
    // has to exist under that name before loadForm resolves the references.
    RichEdit1 = place<RichEdit>(client(), "RichEdit1", 10, 10, 371, 301);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusProxy(RichEdit1);

    LMDMMButton1 = place<FacedButton>(client(), "LMDMMButton1", 125, 325, 150, 40);
    LMDMMButton1->setCaption(QStringLiteral("ОК"));
    LMDMMButton1->setFont(Fonts::courierNew(19, true));
    LMDMMButton1->setColor(SystemColors::clBtnFace());
    connect(LMDMMButton1, &FacedButton::OnClick, this, [this] { LMDMMButton1Click(LMDMMButton1); });

    // Docs1 comes from the form data; it loads its current document into RichEdit1 once the
    // whole form has been read
    const ErrorReport show = report ? report : ErrorReport([](const QString& m) { ErrorDisplay::show(m); });
    // An error ends the reading but not the constructor: the message is shown, and what was read
    // before it stays on the form.
    try {
        FormLoader::loadForm(*this, formData, show);
    } catch (const Error& e) {
        show(e.message());
    }
    // Docs1 is missing when reading failed before reaching it or the data holds none. The
    // substitute needs its rich edit set by hand, as no stored reference does it.
    Docs1 = component<TDocs>(QStringLiteral("Docs1"));
    if (!Docs1) {
        Docs1 = new TDocs(this);
        Docs1->SetName(QStringLiteral("Docs1"));
        Docs1->setRichEdit(RichEdit1);
    }
    // the teacher's document names the notes' folder of the prefix the program is installed under
    LessonNotesFolder::nameIn(*Docs1, QCoreApplication::applicationDirPath());
}

// Gives an empty array when the resource cannot be opened.
QByteArray TForm7::storedForm()
{
    QFile file(QStringLiteral(":/forms/Form7.dfm"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TForm7::setButtonFaces(MaskedImageList* faces)
{
    LMDMMButton1->setFaces(faces);
}

void TForm7::showDocument(int index, const QString& caption)
{
    setWindowTitle(caption);
    // The document is selected before exec, which does not return until the window has closed.
    Docs1->setSelIndex(index);
    RichEdit1->setFocus();
    ModalDialog::exec(*this, ModalDialog::Placement::AsPlaced);
}

void TForm7::LMDMMButton1Click(QObject*)
{
    close();
}
