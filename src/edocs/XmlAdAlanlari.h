#pragma once
// The namespace names of the standards the e-documents are written in:
// UBL 2.1 (the invoice and its component libraries) and the UN/CEFACT code
// list and data types the integrator's service refers to. They belong to
// the file formats and are written exactly as their publishers fixed them;
// every writer, reader and test takes them from here.

#include <QString>

namespace darvo::edocs::ad_alani {

inline const QString UblFatura = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
inline const QString UblCac =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
inline const QString UblCbc = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
inline const QString UblExt =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2");
inline const QString ParaKodlari = QStringLiteral("urn:un:unece:uncefact:codelist:specification:54217:2001");
inline const QString UnqualifiedDataTypes =
    QStringLiteral("urn:un:unece:uncefact:data:specification:UnqualifiedDataTypesSchemaModule:2");

} // namespace darvo::edocs::ad_alani
