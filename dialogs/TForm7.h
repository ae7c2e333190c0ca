// The help window: a read-only rich edit showing one of two documents, and an "ОК" button.
#pragma once

#include "kit/Form.h"

class FacedButton;
class MaskedImageList;
class RichEdit;

class TForm7 : public Form
{
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    void setButtonFaces(MaskedImageList* faces);
    // Sets the caption, selects the document and shows the window modally.
    void ShowDocument(int index, const QString& caption);
    // Loads another document from its beginning; the shown one stays where it was left.
    void setSelIndex(int index);
    int SelIndex() const { return m_selIndex; }
    void LMDMMButton1Click(QObject* Sender);

private:
    RichEdit* RichEdit1 = nullptr;
    FacedButton* LMDMMButton1 = nullptr;
    int m_selIndex = 0;
    bool m_loaded = false; // the text is laid out when first shown
};
