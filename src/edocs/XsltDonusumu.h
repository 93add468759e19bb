#pragma once
// Showing an e-document as its stylesheet lays it out: the XSLT embedded in
// the document (an AdditionalDocumentReference whose attachment is named
// "*.xslt"/"*.xsl") or the user's own, applied with libxslt (through its
// module, modules/XsltModule.h, loaded on first use).
//
// A stylesheet comes from outside (the sender wrote it), so it runs with
// file writes, new folders and every network access forbidden, and the
// documents are parsed without network access; a stylesheet that tries
// any of these fails with the reason.

#include <QByteArray>
#include <QString>

namespace darvo::edocs {

// The first embedded stylesheet of a UBL document; empty when it has none
// (or the document is not XML).
QByteArray gomuluXslt(const QByteArray& ubl);

struct XsltSonucu {
    bool tamam = false;
    QByteArray html;  // the transform's output as the stylesheet serialises it
    QString hata;     // why it failed, for the user
};

XsltSonucu xsltUygula(const QByteArray& xml, const QByteArray& xslt);

// The document shown: with its embedded stylesheet, else with `yedekXslt`
// (the user's file); fails when it has neither.
XsltSonucu belgeGorunumu(const QByteArray& ubl, const QByteArray& yedekXslt = {});

} // namespace darvo::edocs
