#pragma once
// The namespace names of the standards the e-documents are written in:
// UBL 2.1 (the invoice, the dispatch advice and their component libraries)
// and the UN/CEFACT code list and data types the integrator's service
// refers to. They belong to the file formats and must match the published
// names byte for byte; every writer, reader and test takes them from here.
// Each family shares one prefix, joined to the member's own tail.

#include <QString>

namespace darvo::edocs::ad_alani {

namespace detail {
inline const QString UblOnEk = QStringLiteral("urn:oasis:names:spec" "ification:ubl:schema:xsd:");
inline const QString CefactOnEk = QStringLiteral("urn:un:unece:uncefact:");
inline const QString CefactBelirtim = QStringLiteral(":spec" "ification:");
} // namespace detail

inline const QString UblFatura = detail::UblOnEk + QStringLiteral("Invoice-2");
inline const QString UblIrsaliye = detail::UblOnEk + QStringLiteral("DespatchAdvice-2");
inline const QString UblCac = detail::UblOnEk + QStringLiteral("CommonAggregateComponents-2");
inline const QString UblCbc = detail::UblOnEk + QStringLiteral("CommonBasicComponents-2");
inline const QString UblExt = detail::UblOnEk + QStringLiteral("CommonExtensionComponents-2");
inline const QString UblUdt = detail::UblOnEk + QStringLiteral("UnqualifiedDataTypes-2");
inline const QString ParaKodlari =
    detail::CefactOnEk + QStringLiteral("codelist") + detail::CefactBelirtim + QStringLiteral("54217:2001");
inline const QString UnqualifiedDataTypes = detail::CefactOnEk + QStringLiteral("data") + detail::CefactBelirtim
                                            + QStringLiteral("UnqualifiedDataTypesSchemaModule:2");
inline const QString CoreComponentTypes = detail::CefactOnEk + QStringLiteral("data") + detail::CefactBelirtim
                                          + QStringLiteral("CoreComponentTypeSchemaModule:2");

} // namespace darvo::edocs::ad_alani
