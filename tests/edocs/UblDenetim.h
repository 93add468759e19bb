#pragma once
// Checks of UBL-TR files for the e-document tests: the UBL-TR 1.2.1 schema
// through libxml2, XPath reads, and the authority's schematron.
//
// The schematron has no compiled form in the reference data and needs XPath 2
// (xsltproc has only 1), so it is compiled per run with Saxon-HE through the
// ISO skeleton that python3-lxml ships, then run with Saxon over a folder.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace darvo::test {

// The folder of the ISO schematron skeleton, Saxon's jar and java; empty
// when one of them is missing (the reason in `eksik`).
struct SchematronAraclari {
    QString iskelet;
    QString saxon;
    QString java;
    QString eksik;
};
SchematronAraclari schematronAraclari();

// Validates against ubl-tr-1.2.1/xsdrt/maindoc/UBL-Invoice-2.1.xsd; the
// errors, empty when valid.
QString xsdHatalari(const QByteArray& xml);
// The same against UBL-DespatchAdvice-2.1.xsd.
QString irsaliyeXsdHatalari(const QByteArray& xml);

// The texts of the nodes an XPath (prefixes cbc, cac, inv, desp, ext) selects.
QStringList xpathMetinleri(const QByteArray& xml, const QString& ifade);

// Compiles the main schematron into `hedef` (an XSLT file); the error text,
// empty on success.
QString schematronDerle(const QString& hedef);

// Runs the compiled schematron over every file of `klasor`; per file name the
// messages of its failed asserts. `tur` is the schematron's parameter
// "type" (empty: the default, e-invoice). The error in `hata`.
QMap<QString, QStringList> schematronCalistir(const QString& derlenmis, const QString& klasor, const QString& tur,
                                             QString* hata);

} // namespace darvo::test
