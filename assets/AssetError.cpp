/*
 * Builds an asset error's text, keeping both parts.
 */
#include "assets/AssetError.h"

// A single arg() call leaves "%2" inside asset literal.
AssetError::AssetError(const QString& asset, const QString& problem)
    : Error(QStringLiteral("asset \"%1\": %2").arg(asset, problem))
    , m_asset(asset)
    , m_problem(problem)
{
}
