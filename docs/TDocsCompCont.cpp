#include "docs/TDocsCompCont.h"

#include "kit/CastError.h"
#include "kit/Form.h"

TDocsCompCont::TDocsCompCont(QObject* form)
    : TDocs(nullptr)
    , m_form(kit::as<Form>(form))
{
}

TDocsCompCont::~TDocsCompCont() = default;
