#pragma once

#include <QString>

// The maker's details, shown on the help page and in the About box. The web
// host lies under a top-level domain reserved for examples, so that no real
// site is named.
namespace Maker {

inline const QString Name = QStringLiteral("Brimwell Associates");
inline const QString Street = QStringLiteral("1402 Larkspur Lane");
inline const QString CityLine = QStringLiteral("Larkmoor, OH 43999");
inline const QString Telephone = QStringLiteral("(614) 555-0142");

inline const QString HomePage = QStringLiteral("http://www.brimwell.example");
inline const QString CataloguePage = HomePage + QStringLiteral("/Catalog/catalog.htm");

} // namespace Maker
