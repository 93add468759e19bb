// An e-invoice made of two dispatch notes names both of them, read from
// the links the database keeps for the invoice's lines.

#include "dispatch/Faturalastirma.h"
#include "edocs/GonderimTest.h"
#include "invoices/OnayCevabi.h"
#include "stock/ScriptedPort.h"

#include "edocs/EFatura.h"

namespace darvo::test {
namespace {

using edocs::TFatura;
using edocs::TIrsaliye;

class InvoicingEInvoiceTest : public GonderimTest {
protected:
    qint64 irsaliye(int no, const QDate& tarih) const
    {
        QSqlQuery q = run(QStringLiteral("INSERT INTO IRSALIYE (INDEXNO, TIP, CARIKOD, TARIH, IRSNOSOL, IRSNOSAG, IRSNO) "
                                         "VALUES (GEN_ID(IRSALIYE, 1), 2, '120.01', ?, 'IRS', ?, ?) RETURNING INDEXNO"),
                          {QDateTime(tarih, QTime(0, 0)), no, QStringLiteral("IRS%1").arg(no)});
        q.next();
        const qint64 k = q.value(0).toLongLong();
        exec(QStringLiteral("INSERT INTO IRSALIYE_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, "
                            "PARABIRIMI, PARAKUR) VALUES (GEN_ID(IRSALIYE_HAREKET, 1), ?, 'S01', 0, 2, 100, 0, 0, 1)"),
             {k});
        return k;
    }
};

TEST_F(InvoicingEInvoiceTest, TheEInvoiceNamesEveryNote)
{
    const qint64 a = irsaliye(7, QDate(2026, 3, 2));
    const qint64 b = irsaliye(8, QDate(2026, 3, 4));
    OnayCevabi onay;
    onay.cevap = [](invoices::FaturaOnayi o) {
        o.seri = QStringLiteral("EFA");
        o.numara = QStringLiteral("2026000000001");
        o.tarih = QDateTime(kGun, QTime(10, 30));
        return std::optional(o);
    };
    ScriptedPort port;
    const auto f = dispatch::irsaliyeleriFaturalastir(m_db, {a, b}, std::nullopt, port);
    ASSERT_TRUE(f);
    // Sent as an e-invoice, as the invoice window sets it.
    exec(QStringLiteral("UPDATE FATURA SET GONDERIM_SEKLI = 2, E_FATURA = 1, E_FATURA_TIPISI = 'SATIS', "
                        "E_FATURA_SENARYOSU = 'TICARIFATURA', E_FATURA_PARABIRIMI = 'TRY' WHERE INDEXNO = ?"),
         {*f});

    TFatura e;
    QString mesaj;
    ASSERT_TRUE(gonderim()->EFaturaNesnesiOlustur(e, mesaj, *f)) << mesaj.toStdString();
    QStringList irsaliyeler;
    for (const TIrsaliye& i : e.Irsaliyeler)
        irsaliyeler << i.No + QLatin1Char(' ') + i.Tarihi;
    irsaliyeler.sort();
    EXPECT_EQ(irsaliyeler, (QStringList{QStringLiteral("IRS7 2026-03-02"), QStringLiteral("IRS8 2026-03-04")}));
}

} // namespace
} // namespace darvo::test
