// The help window: a read-only rich edit showing one of the documents of its document set Docs1,
// which is read from the window's stored form data, and an "ОК" button.
#pragma once

#include "kit/objects/Form.h"

#include <QByteArray>

#include <functional>

class FacedButton;
class MaskedImageList;
class RichEdit;
class TDocs;

class TForm7 : public Form
{
    Q_OBJECT
public:
    // Shows a failure to read the form data.
    using ErrorReport = std::function<void(const QString& message)>;

    // Reads the given form data (the embedded one by default); a failure is given to report (the
    // program's error display when none is given) and leaves what was read before it.
    explicit TForm7(QWidget* parent = nullptr, const QByteArray& formData = storedForm(),
                    const ErrorReport& report = {});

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
