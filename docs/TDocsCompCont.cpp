#include "docs/TDocsCompCont.h"

#include "kit/objects/CastError.h"
#include "kit/objects/Form.h"

TDocsCompCont::TDocsCompCont(QObject* form)
    : TDocs(nullptr)
    , m_form(as<Form>(form))
{
}

TDocsCompCont::~TDocsCompCont() = default;
