// What an opener may ask of a slip or invoice window, through the program's
// own registrations, as another area's card or list asks it: a new slip for
// an account (the account preset, the cursor where the user goes on), a slip
// shown by the key a drill-down hands over, and a key no slip has ("Kayıt
// Bulunamadı !\rF5 Yapın", the window closed).

#include "accounts/CariFisi.h"
#include "accounts/GiderGelir.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/SatisFaturasi.h"
#include "stock/StokFisi.h"
#include "treasury/BankaFisi.h"
#include "treasury/KasaFisi.h"
#include "ui/BelgeAcici.h"
#include "ui/DocumentForm.h"

#include "support/KeyboardProgram.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

using namespace darvo;

namespace {

// How a drill-down names the slip it opens: its visible number, or its
// record (the invoices, opened from any of their lines).
enum class Anahtar { Numara, Kayit };

struct Pencere {
    const char* formSinifi;
    std::function<DocumentSpec()> tanim;
    const char* hesapAlani; // the header field the opener's account goes into
    const char* hesap;
    Anahtar anahtar;
    // Where a new slip for the account puts the cursor; none: the series.
    // The sales invoice goes on to its sending method, else to the date; the
    // account slips to the number, which proposes it.
    const char* odak = nullptr;
    // No opener hands the slip an account (the expense slip starts on it).
    bool hesapAlir = true;
};

class OpenRequests : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('120.01.001', 'Kuzey Toptan', 1)");
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, AKTIF) VALUES ('B1', 'Ziraat', 1)");
    }

    // The open window of the class, null when there is none.
    static DocumentForm* acikPencere(const QString& formSinifi)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        for (QMdiSubWindow* s : F_Main->findChild<QMdiArea*>()->subWindowList()) {
            QWidget* w = s->widget();
            if (w && QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1) == formSinifi)
                return dynamic_cast<DocumentForm*>(w);
        }
        return nullptr;
    }
    static void kapat(DocumentForm* f)
    {
        if (!f)
            return;
        QPointer<QWidget> p(f);
        if (auto* s = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.isNull() || !p->isVisible()) << "the window did not close";
    }

    // A saved slip of the kind numbered `no`, header only: its record and
    // visible number.
    std::pair<qint64, QString> fisYaz(const Pencere& p, int no)
    {
        const DocumentSpec s = p.tanim();
        QStringList alanlar{s.seriesField, s.numberField, s.dateField, QString::fromLatin1(p.hesapAlani)};
        QVariantList degerler{QStringLiteral("T"), no, QDateTime(QDate::currentDate(), QTime(9, 0)),
                              QString::fromLatin1(p.hesap)};
        if (!s.kindField.isEmpty()) {
            alanlar << s.kindField;
            degerler << s.kindValue;
        }
        QSqlQuery q(Connection::main());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4, %5")
                      .arg(s.headerTable, alanlar.join(QLatin1Char(',')),
                           QStringList(alanlar.size(), QStringLiteral("?")).join(QLatin1Char(',')), s.keyField,
                           s.visibleNumberField));
        for (const QVariant& v : degerler)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec() && q.next()) << p.formSinifi << ": " << q.lastError().text().toStdString();
        return {q.value(0).toLongLong(), q.value(1).toString()};
    }
};

TEST_F(OpenRequests, ANewSlipForAnAccountAKeyShownAndAnUnknownKeyRefused)
{
    using namespace darvo::treasury;
    using namespace darvo::accounts;
    const Pencere pencereler[] = {
        {"TF_Fatura_Satis", &invoices::satisFaturasiTanimi, "CARIKOD", "120.01.001", Anahtar::Kayit, "TARIH"},
        {"TF_Fatura_Alis", &invoices::alisFaturasiTanimi, "CARIKOD", "120.01.001", Anahtar::Kayit},
        {"TF_Stok_Giris_Fisleri", [] { return stokFisiTanimi(StokFisTuru::Giris); }, "CARIKOD", "120.01.001",
         Anahtar::Numara},
        {"TF_Stok_Cikis_Fisleri", [] { return stokFisiTanimi(StokFisTuru::Cikis); }, "CARIKOD", "120.01.001",
         Anahtar::Numara},
        {"TF_Kasa_Giris_Fisi", [] { return kasaFisiTanimi(KasaFisTuru::Tahsilat); }, "KASAKODU", "K1", Anahtar::Numara},
        {"TF_Kasa_Cikis_Fisi", [] { return kasaFisiTanimi(KasaFisTuru::Tediye); }, "KASAKODU", "K1", Anahtar::Numara},
        {"TF_Banka_Giris_Fisi", [] { return bankaFisiTanimi(BankaFisTuru::Giris); }, "BANKAKOD", "B1", Anahtar::Numara},
        {"TF_Banka_Cikis_Fisi", [] { return bankaFisiTanimi(BankaFisTuru::Cikis); }, "BANKAKOD", "B1", Anahtar::Numara},
        {"TF_Cari_Giris_Fis", [] { return cariFisiTanimi(CariFisTuru::Tahsilat); }, "CARIKOD", "120.01.001",
         Anahtar::Numara, "BORNOSAG"},
        {"TF_Cari_Cikis_Fisi", [] { return cariFisiTanimi(CariFisTuru::Tediye); }, "CARIKOD", "120.01.001",
         Anahtar::Numara, "BORNOSAG"},
        // The expense slip; opened with a purchase invoice's key it builds
        // itself (tests/invoices/expense_slip_from_invoice_test.cpp).
        {"TF_Genel_Gider", [] { return fisTanimi(GGTur::Gider); }, "CARIKOD", "120.01.001", Anahtar::Numara,
         "CARIKOD", false},
    };
    for (const Pencere& p : pencereler) {
        const QString sinif = QString::fromLatin1(p.formSinifi);
        SCOPED_TRACE(p.formSinifi);
        const DocumentSpec spec = p.tanim();

        // A key shown: the slip the drill-down names, browsed, not the
        // newer one the window would show by itself.
        const auto [kayit, numara] = fisYaz(p, 7);
        fisYaz(p, 8);
        const QString anahtar = p.anahtar == Anahtar::Kayit ? QString::number(kayit) : numara;
        ASSERT_TRUE(kayitliFormuAc(sinif, sinif, anahtar));
        DocumentForm* f = acikPencere(sinif);
        ASSERT_NE(f, nullptr) << "the key opened no window";
        EXPECT_EQ(f->document().header().value(spec.keyField).toLongLong(), kayit) << "key " << anahtar.toStdString();
        EXPECT_NE(f->document().header().state(), Dataset::State::Insert);
        kapat(f);

        // A key no slip has: told, and the window gone.
        messages.shown.clear();
        ASSERT_TRUE(kayitliFormuAc(sinif, sinif, p.anahtar == Anahtar::Kayit ? QStringLiteral("987654") : QStringLiteral("ZZ-987654")));
        bool soylendi = false;
        for (const MessageRequest& m : messages.shown)
            soylendi = soylendi
                       || (m.baslik == QStringLiteral("Hata") && m.mesaj == QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"));
        EXPECT_TRUE(soylendi) << "an unknown key is not told as \"Kayıt Bulunamadı !\\rF5 Yapın\" titled \"Hata\"";
        EXPECT_EQ(acikPencere(sinif), nullptr) << "the window stays after an unknown key";
        kapat(acikPencere(sinif));

        // A new slip for the account: in insert, the account preset, the
        // cursor where the user goes on.
        ASSERT_TRUE(kayitliFormuAc(sinif, sinif, {}, true, p.hesapAlir ? QString::fromLatin1(p.hesap) : QString()));
        bekle();
        f = acikPencere(sinif);
        ASSERT_NE(f, nullptr) << "a new slip opened no window";
        const Dataset& h = f->document().header();
        EXPECT_EQ(h.state(), Dataset::State::Insert);
        EXPECT_EQ(h.text(QString::fromLatin1(p.hesapAlani)).trimmed(), p.hesapAlir ? QString::fromLatin1(p.hesap) : QString());
        EXPECT_EQ(f->headerFields().fieldOf(QApplication::focusWidget()),
                  p.odak ? QString::fromLatin1(p.odak) : spec.seriesField)
            << "the cursor is in " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                   : std::string("nothing"));
        kapat(f);
        EXPECT_TRUE(m_takilan.isEmpty()) << m_takilan.join(QStringLiteral(", ")).toStdString();
    }
}

} // namespace
