// The help window: a read-only rich edit showing one of the documents of its document set Docs1,
// which is read from the window's stored form data, and an "ОК" button.
#pragma once

#include "kit/objects/Form.h"

#include <QByteArray>

class FacedButton;
class MaskedImageList;
class RichEdit;
class TDocs;

class TForm7 : public Form
{
    Q_OBJECT
public:
    // Reads the given form data (the embedded one by default); a failure is shown and leaves
    // what was read before it.
    explicit TForm7(QWidget* parent = nullptr, const QByteArray& formData = storedForm());

    // The window's stored form data as embedded in the program.
    static QByteArray storedForm();

    void setButtonFaces(MaskedImageList* faces);
    // Sets the caption, selects the document in Docs1 and shows the window modally.
    void showDocument(int index, const QString& caption);

public slots:
    void LMDMMButton1Click(QObject* Sender);

private:
    RichEdit* RichEdit1 = nullptr;
    FacedButton* LMDMMButton1 = nullptr;
    TDocs* Docs1 = nullptr;
};
