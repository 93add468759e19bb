/*
 * Builds the search window for the three slip kinds and passes a chosen slip on to its own window.
 * One CekSenetFisTuru value, fixed at construction, decides the captions, the account row, the
 * number table, the columns and the query, so a new kind has to be handled at each of those
 * places. The constructor lays out the filter boxes; a search reads them through filtre(), fills
 * the list and then takes the total from that list. The free functions at the end wrap the window:
 * one returns the chosen number, the other also opens the slip.
 */
#include "portfolio/forms/CekSenetFisListesi.h"

#include "accounts/AccountLookups.h"
#include "accounts/SlipLookups.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "document/FisListesi.h"
#include "treasury/HazineDokumleri.h"
#include "ui/BelgeAcici.h"
#include "ui/CodeNamePair.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

using portfolio::CekSenetFisTuru;

namespace {

QString cekSenetListeBasligi(CekSenetFisTuru tur)
{
    // Banka leaves the switch for the return below it, so there is a result on every path. With no
    // default label, a compiler that warns about unhandled enumerators can point here when a kind
    // is added.
    switch (tur) {
    case CekSenetFisTuru::Islem:
        return QStringLiteral("Çek / Senet İşlemleri Liste");
    case CekSenetFisTuru::Toplu:
        return QStringLiteral("Toplu Çek/ Senet İşlemleri Liste");
    case CekSenetFisTuru::Banka:
        break;
    }
    return QStringLiteral("Baka Çek Senet İşlmeleri Listesi");
}

// The slip window a finder's choice is shown in.
QString cekSenetFisPenceresi(CekSenetFisTuru tur)
{
    // These names also feed the finder's object name, which drops their first three characters, so
    // each has to keep a three-character prefix.
    switch (tur) {
    case CekSenetFisTuru::Islem:
        return QStringLiteral("TF_Cek_senet");
    case CekSenetFisTuru::Toplu:
        return QStringLiteral("TF_Cek_senet_Toplu");
    case CekSenetFisTuru::Banka:
        break;
    }
    return QStringLiteral("TF_Banka_Cek_senet");
}

} // namespace

CekSenetFisListesi::CekSenetFisListesi(CekSenetFisTuru tur, QWidget* parent)
    : FinderForm(cekSenetListeBasligi(tur), QStringLiteral("DOSYANO"), parent), m_tur(tur)
{
    // mid(3) cuts the "TF_" off: "TF_Cek_senet" gives "Cek_senet", and the object is named
    // "F_Cek_senet_Liste".
    setObjectName(QStringLiteral("F_") + cekSenetFisPenceresi(tur).mid(3) + QStringLiteral("_Liste"));
    const QSqlDatabase db = Connection::main();
    QGridLayout* f = filters();
    int satir = 0;
    // On the bulk kind both account boxes stay null and satir stays 0; filtre() tests for that
    // before it reads the code.
    if (tur != CekSenetFisTuru::Toplu) {
        HesapKodu = new QComboBox(this);
        HesapKodu->setObjectName(QStringLiteral("HesapKodu"));
        HesapAdi = new QComboBox(this);
        HesapAdi->setObjectName(QStringLiteral("HesapAdi"));
        HesapAdi->setMinimumWidth(200);
        f->addWidget(new QLabel(tur == CekSenetFisTuru::Banka ? QStringLiteral("Banka :") : QStringLiteral("Cari :"), this),
                     satir, 0);
        f->addWidget(HesapKodu, satir, 1);
        f->addWidget(HesapAdi, satir, 2, 1, 2);
        // Declared outside the action because linkCodeAndName() needs the pairs after it. Both
        // sources are brought to the same shape, code and name as strings.
        QList<QPair<QString, QString>> hesaplar;
        runAction([&] {
            if (tur == CekSenetFisTuru::Banka) {
                hesaplar = treasury::bankaHesaplari(db);
            } else {
                for (const auto& [kod, ad] : accountChoicesByCode(db))
                    hesaplar.append({kod.toString(), ad});
            }
        });
        linkCodeAndName(HesapKodu, HesapAdi, hesaplar);
        ++satir;
    }
    // The bulk slips' dates are captioned "Tarih  :", their tick after them;
    // the other slips' tick stands before the dates as their caption.
    const QDate ilk(QDate::currentDate().year(), 1, 1);
    // The bounds start at row satir, which is 1 under an account row and 0 on the bulk slip.
    if (tur == CekSenetFisTuru::Toplu)
        m_sinir = addSlipBounds(satir, ilk, QDate::currentDate(), QStringLiteral("Dosya No :"), TickPlace::AfterDates,
                                false, QStringLiteral("Tarih  :"));
    else
        m_sinir = addSlipBounds(satir, ilk, QDate::currentDate(), QStringLiteral("Dosya No"), TickPlace::AsLabel, true);
    // The public pointers name the same widgets that m_sinir holds, so a change made through
    // either is seen by filtre().
    TarihSiniri = m_sinir.limit;
    Bas = m_sinir.from;
    Bit = m_sinir.to;
    NoBas = m_sinir.numberFrom;
    NoBit = m_sinir.numberTo;
    // The number boxes take what the slips' number column holds.
    const QString tablo = tur == CekSenetFisTuru::Islem   ? QStringLiteral("CEKSENET_ISLEMLERI")
                          : tur == CekSenetFisTuru::Toplu ? QStringLiteral("CEKSENET_ISLEMLERI_TOPLU")
                                                          : QStringLiteral("BANKA_CEKSENET_ISLEMLERI");
    // Each kind has a table of its own, so the limit is taken from the DOSYANO column of that
    // kind's table.
    runAction([&] { m_sinir.limitTo(tablo, QStringLiteral("DOSYANO")); });
    OzelKod = new QComboBox(this);
    OzelKod->setObjectName(QStringLiteral("OzelKod"));
    OzelKod->addItem(QStringLiteral("<Hepsi>"), QString());
    runAction([&] {
        // The name is what the user sees and the code is the item's data; filtre() reads the data,
        // so the texts can change without touching the filter.
        for (const auto& [kod, ad] : lookup(db, Lookup::SlipSpecialCodes))
            OzelKod->addItem(ad, kod);
    });
    // Two rows from satir on are left to the bounds: this row is 3 when there is an account row
    // and 2 on the bulk slip.
    f->addWidget(new QLabel(QStringLiteral("Özel Kod :"), this), satir + 2, 0);
    f->addWidget(OzelKod, satir + 2, 1);
    addListButton(QStringLiteral("Listele"), satir + 2, 3);

    // DOSYANO comes first for every kind and is column 0 when genis is counted below.
    QList<DatasetModel::Column> kolonlar{{QStringLiteral("DOSYANO"), QStringLiteral("Dosya No"), -1}};
    int genis = 0;
    switch (tur) {
    case CekSenetFisTuru::Islem:
        kolonlar << DatasetModel::Column{QStringLiteral("HESAPADI"), QStringLiteral("Cari"), -1}
                 << DatasetModel::Column{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1}
                 << DatasetModel::Column{QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1}
                 << DatasetModel::Column{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}
                 << DatasetModel::Column{QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2};
        // genis is the index of ACIKLAMA: DOSYANO 0, HESAPADI 1, TARIH 2, OZELKOD 3, ACIKLAMA 4.
        // It has to move along when a column is put in before that one, as the 3 and the 5 of the
        // other kinds show.
        genis = 4;
        break;
    case CekSenetFisTuru::Toplu:
        kolonlar << DatasetModel::Column{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1}
                 << DatasetModel::Column{QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1}
                 << DatasetModel::Column{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}
                 << DatasetModel::Column{QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar"), 2};
        genis = 3;
        break;
    case CekSenetFisTuru::Banka:
        kolonlar << DatasetModel::Column{QStringLiteral("TARIH"), QStringLiteral("Tarih"), -1}
                 << DatasetModel::Column{QStringLiteral("HESAPADI"), QStringLiteral("Banka "), -1}
                 << DatasetModel::Column{QStringLiteral("SUBEADI"), QStringLiteral("Şube"), -1}
                 << DatasetModel::Column{QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod"), -1}
                 << DatasetModel::Column{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1}
                 << DatasetModel::Column{QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam Tutar "), 2};
        genis = 5;
        break;
    }
    setColumns(kolonlar, genis);
    // Stays last: search() reads OzelKod without a null test and needs m_sinir and the columns set
    // up above.
    listOnOpen();
}

// Starts from a default filter that m_sinir fills with its dates and numbers, then adds the two
// codes. On the bulk slip hesapKodu keeps its default. A box with nothing selected has no current
// data, which reads as an empty code.
portfolio::CekSenetFisFiltresi CekSenetFisListesi::filtre() const
{
    portfolio::CekSenetFisFiltresi f = m_sinir.into(portfolio::CekSenetFisFiltresi{});
    if (HesapKodu)
        f.hesapKodu = HesapKodu->currentData().toString();
    f.ozelKod = OzelKod->currentData().toString();
    return f;
}

void CekSenetFisListesi::search()
{
    // The list is filled first, because the total is summed from its rows and would otherwise
    // belong to the previous search.
    portfolio::cekSenetFisleriniListele(liste(), m_tur, filtre());
    toplam()->setText(QStringLiteral("Listelenen Tutar : ") + formatAmount(fisListeToplami(liste())));
    showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
}

QString cekSenetFisiBul(CekSenetFisTuru tur, QWidget* parent)
{
    // The finder lives only for this call, so its filters start afresh each time it is opened.
    CekSenetFisListesi liste(tur, parent);
    return liste.secimYap();
}

void cekSenetFisListesiniAc(CekSenetFisTuru tur, QWidget* parent)
{
    bulunanFisiAc(cekSenetFisiBul(tur, parent), cekSenetFisPenceresi(tur), cekSenetListeBasligi(tur));
}

} // namespace darvo
