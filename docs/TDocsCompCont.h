// A document set without owner that answers a given form: the temporary container of the list's
// text view.
#pragma once

#include "docs/TDocs.h"

class TDocsCompCont : public TDocs
{
    Q_OBJECT
public:
    // The object taken as a form: none stays none, another class raises CastError.
    explicit TDocsCompCont(QObject* form);
    ~TDocsCompCont() override;
    Form* GetForm() const override { return m_form; }

private:
    Form* m_form;
};
