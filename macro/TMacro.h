// The macro a document creates: TMacroItem items, the document as owner.
#pragma once

#include "macro/TCustomMacro.h"

class TMacro : public TCustomMacro
{
public:
    explicit TMacro(Persistent* document);
    ~TMacro() override;
    KIT_CLASS_NAME(TMacro)
};
