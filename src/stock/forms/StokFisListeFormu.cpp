/*
 * Builds the list window for one kind of stock slip and fills it from the filter boxes. The
 * constructor creates the account pair, the date and number bounds and the columns, and only then
 * calls listOnOpen(), because search() reads those boxes. Each search turns the boxes into one
 * filter, loads the matching rows and takes the count and total lines from the rows it loaded.
 */
#include "stock/forms/StokFisListeFormu.h"

#include "accounts/SlipLookups.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "stock/StokFisListesi.h"
#include "ui/CodeNamePair.h"
#include "ui/ErrorReporting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

StokFisListeFormu::StokFisListeFormu(StokFisTuru tur, const QString& cariKod, QWidget* parent)
    : FinderForm(tur == StokFisTuru::Cikis ? QStringLiteral("Stok Çıkış Fişleri Liste")
                                           : QStringLiteral("Stok Giriş Fişleri Liste"),
                 QStringLiteral("FISNO"), parent),
      m_tur(tur)
{
    const bool cikis = tur == StokFisTuru::Cikis;
    resize(860, 500);
    QGridLayout* filtre = filters();
    m_cari = new QComboBox(this);
    m_cariAdi = new QComboBox(this);
    m_cariAdi->setMinimumWidth(180);
    filtre->addWidget(new QLabel(QStringLiteral("Cari Kod"), this), 0, 0);
    filtre->addWidget(m_cari, 0, 1);
    filtre->addWidget(m_cariAdi, 0, 2, 1, 2);
    Choices hesaplar;
    runAction([&] { hesaplar = accountChoicesByCode(Connection::main()); });
    linkCodeAndName(m_cari, m_cariAdi, hesaplar);
    if (!cariKod.isEmpty()) {
        // The opener's account, kept even when the list of accounts misses it.
        if (m_cari->findData(cariKod) < 0) {
            // Both boxes get an entry carrying the same code, so the pair can still match on it;
            // the name stays blank because only the code is known here. Without the entry
            // findData() would give -1, the box would have no current item and search() would read
            // an empty account code.
            m_cari->addItem(cariKod, cariKod);
            m_cariAdi->addItem(QString(), cariKod);
        }
        m_cari->setCurrentIndex(m_cari->findData(cariKod));
    }
    // Both dates start on today, so the first listing covers today's slips.
    m_sinir = addSlipBounds(1, QDate::currentDate(), QDate::currentDate(), QStringLiteral("Fiş No"), TickPlace::AsLabel);
    m_sinir.limitTo(QStringLiteral("STOK_FIS"), QStringLiteral("FISNO"));
    addListButton(cikis ? QStringLiteral("&Listele ") : QStringLiteral("Listele "), 2, 3);

    setColumns({{QStringLiteral("FISNO"), QStringLiteral("Fiş No "), -1},
                {QStringLiteral("TARIH"), QStringLiteral("Tarih "), -1},
                {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod"), -1},
                {QStringLiteral("CARIAD"), QStringLiteral("Ad Soyad"), -1},
                {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                {QStringLiteral("GENELTOPLAM"),
                 cikis ? QStringLiteral("Genel Toplam") : QStringLiteral("Genel Toplam "), 2}},
               3);
    listOnOpen();
}

void StokFisListeFormu::search()
{
    stock::StokFisListeFiltresi f = m_sinir.into(stock::StokFisListeFiltresi{});
    f.hesapKodu = m_cari->currentData().toString();
    stock::StokFisListesi::listele(liste(), m_tur, f);
    showCount(QStringLiteral("Listelenen Kayıt Sayısı : "));
    // Summed from the rows just loaded, so this must follow listele().
    toplam()->setText(QStringLiteral("Listelenen Toplam Tutar : ") +
                      formatAmount(stock::StokFisListesi::toplam(liste())));
}

} // namespace darvo
