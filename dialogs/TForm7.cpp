#include "dialogs/TForm7.h"

#include "dialogs/HelpDocuments.h"

#include "kit/FacedButton.h"
#include "kit/Fonts.h"
#include "kit/RichEdit.h"
#include "kit/SystemColors.h"

TForm7::TForm7(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Методические указания"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(Fonts::courierNew(16, false));
    setClientSize(391, 377);
    move(193, 109);

    RichEdit1 = place<RichEdit>(client(), "RichEdit1", 10, 10, 371, 301);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusProxy(RichEdit1);

    LMDMMButton1 = place<FacedButton>(client(), "LMDMMButton1", 125, 325, 150, 40);
    LMDMMButton1->setCaption(QStringLiteral("ОК"));
    LMDMMButton1->setFont(Fonts::courierNew(19, true));
    LMDMMButton1->setColor(SystemColors::clBtnFace());
    connect(LMDMMButton1, &FacedButton::OnClick, this, [this] { LMDMMButton1Click(LMDMMButton1); });
}

void TForm7::setSelIndex(int index)
{
    if (m_loaded && index == m_selIndex)
        return;
    m_loaded = true;
    const QByteArray rtf = HelpDocuments::rtf(index);
    if (rtf.isEmpty()) {
        m_selIndex = -1; // no such document: nothing selected, the text shown stays
        return;
    }
    m_selIndex = index;
    RichEdit1->loadRtf(rtf);
}

void TForm7::setButtonFaces(MaskedImageList* faces)
{
    LMDMMButton1->setFaces(faces);
}

void TForm7::ShowDocument(int index, const QString& caption)
{
    setWindowTitle(caption);
    setSelIndex(index);
    RichEdit1->setFocus();
    showModal();
}

void TForm7::LMDMMButton1Click(QObject*)
{
    close();
}
