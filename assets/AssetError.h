// Error raised when an asset is unknown, missing or not in its catalogued format.
#pragma once

#include "kit/formstream/Error.h"

#include <QString>

class AssetError : public Error
{
public:
    // `asset`: the name asked for; `problem`: what is wrong with it
    AssetError(const QString& asset, const QString& problem);

    QString asset() const { return m_asset; }
    QString problem() const { return m_problem; }

private:
    QString m_asset;
    QString m_problem;
};
