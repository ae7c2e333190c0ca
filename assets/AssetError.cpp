/*
 * Joins both parts into the UTF-8 what() text, keeping each separately.
 */
#include "AssetError.h"

AssetError::AssetError(const QString& asset, const QString& problem)
    : std::runtime_error(QStringLiteral("asset \"%1\": %2").arg(asset, problem).toStdString())
    , m_asset(asset)
    , m_problem(problem)
{
}
