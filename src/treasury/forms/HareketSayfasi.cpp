/*
 * Shows an account's movements with filters above and sums below. The constructor builds the
 * controls by account kind, and listele() remembers the account, takes a snapshot of the boxes in
 * m_filtre and reads both rows and sums with it. Listing again through list() repeats this for the
 * remembered account. hepsiniOku() reuses the snapshot, so its rows follow the last listing and
 * not later changes to the boxes.
 */
#include "treasury/forms/HareketSayfasi.h"
#include "accounts/AccountLookups.h"

#include "treasury/forms/BankaFiltreParcalari.h"
#include "treasury/forms/HareketModeli.h"
#include "treasury/forms/HesapFormParcalari.h"
#include "treasury/KasaKart.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using treasury::HesapTuru;

HareketSayfasi::HareketSayfasi(HesapTuru tur, const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent), m_tur(tur)
{
    QVBoxLayout* v = column();
    Hesap = new QLabel(this);
    Hesap->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(Hesap);
    auto* ust = new QHBoxLayout;
    // On a bank page these four pointers stay null, which is how kutulardakiFiltre() knows to skip
    // the kind groups.
    if (tur == HesapTuru::Personel) {
        const auto grup = tickGroup(QStringLiteral("İşlem Türü"),
                                    {QStringLiteral("Devir"), QStringLiteral("Personel Fişi"), QStringLiteral("Kasa Fişi"),
                                     QStringLiteral("Maaş İşlemleri")});
        // The ticks come back in the order of the captions above, so the two lists must change
        // together.
        GDevir = grup.ticks[0];
        GPersonelFisi = grup.ticks[1];
        GKasaFisi = grup.ticks[2];
        GMaas = grup.ticks[3];
        ust->addWidget(grup.box);
    }
    const bool banka = tur == HesapTuru::Banka;
    if (banka) {
        // The operation and payment-form boxes take a row of their own.
        auto* bankaSatiri = new QHBoxLayout;
        const BankaHareketKutulari kutular = bankaHareketKutulari(this);
        BankaIslemleri = kutular.islemler;
        OdemeTurleri = kutular.odemeler;
        bankaSatiri->addWidget(kutular.islemGrubu);
        bankaSatiri->addWidget(kutular.odemeGrubu);
        bankaSatiri->addStretch(1);
        v->addLayout(bankaSatiri);
        // The clicked signal comes from the user's action and not from setChecked(), so setting a
        // box in code does not list again.
        for (QCheckBox* c : BankaIslemleri + OdemeTurleri)
            connect(c, &QCheckBox::clicked, this, [this] { relist(); });
    }
    const auto yon = tickGroup(QStringLiteral("İşlem"), {QStringLiteral("Devir "), QStringLiteral("Giriş"), QStringLiteral("Çıkış")});
    Devir = yon.ticks[0];
    Giris = yon.ticks[1];
    Cikis = yon.ticks[2];
    ust->addWidget(yon.box);
    auto* tarih = new QGridLayout;
    dateRange(banka ? QStringLiteral("Tarih Sınırı Uygula") : QStringLiteral("Tarihi Sınırla"),
              QDate(QDate::currentDate().year(), 1, 1))
        .into(TarihSiniri, Bas, Bit);
    Merkez = centreBox(Lookup::ActiveCentres);
    tarih->addWidget(TarihSiniri, 0, 0);
    tarih->addWidget(Bas, 0, 1);
    tarih->addWidget(Bit, 0, 2);
    tarih->addWidget(new QLabel(QStringLiteral("S Merkezi"), this), 1, 0);
    tarih->addWidget(Merkez, 1, 1, 1, 2);
    ust->addLayout(tarih);
    ust->addStretch(1);
    v->addLayout(ust);
    m_dugmeler = new QHBoxLayout;
    BtnListele = listButton();
    m_dugmeler->addWidget(BtnListele);
    v->addLayout(m_dugmeler);
    // The starting point for yeniDugmeSatiri(), which places its first row right under this one.
    m_sonDugmeSatiri = m_dugmeler;

    // The field order below sets the column order, and the widths set further down go by position.
    // For personnel the payment-form placeholder is filled with nothing, and alanlariGoster()
    // skips the gap.
    auto* model = new HareketModeli(tur, &rows(), this);
    // The bank's rows show their payment form after the kind.
    model->alanlariGoster(QStringLiteral("TARIHSAAT ISLEMKODU %1 TIPI DOSYANO ACIKLAMA BORC ALACAK BAKIYE MERKEZADI")
                              .arg(tur == HesapTuru::Banka ? QStringLiteral("ISLEMTURU") : QString()));
    if (tur == HesapTuru::Banka) {
        model->setCaption(QStringLiteral("ALACAK"), QStringLiteral("Alacak "));
        model->tarihGunOlarak();
    }
    Izgara = movementGrid(model);
    Izgara->setColumnWidth(0, 140);
    followWindows(Izgara);
    Izgara->setColumnWidth(1, 130);
    Sayi = totalsCount();
    ToplamBorc = totalsAmount(banka ? QStringLiteral("Listelenen  Borç :") : QStringLiteral("Listelenen Borç Tutarı : "));
    ToplamAlacak =
        totalsAmount(banka ? QStringLiteral("Listelenen Alacak :") : QStringLiteral("Listelenen Alacak Tutarı : "));
    Bakiye = totalsAmount(banka ? QStringLiteral("Listelenen Bakiye :") : QStringLiteral("Bakiye : "));

    // The card opens the document of a row itself.
    DocumentColumns belge{tur == HesapTuru::Banka ? QStringLiteral("BANKA_HAREKET") : QStringLiteral("PERSONEL_HAREKET")};
    // A bank movement keeps the type column that DocumentColumns starts with; for other kinds it
    // is emptied.
    if (tur != HesapTuru::Banka)
        belge.type.clear();
    setDocumentColumns(belge, false);
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit belgeIstendi(i.row()); });
}

// Inserts after the last button row instead of at the end of the page, where the row would land
// below the grid. If the last row is at position 3, the new one takes 4 and everything below moves
// down. Remembering it keeps later rows in the order they were requested.
QHBoxLayout* HareketSayfasi::yeniDugmeSatiri()
{
    QVBoxLayout* v = column();
    auto* satir = new QHBoxLayout;
    v->insertLayout(v->indexOf(m_sonDugmeSatiri) + 1, satir);
    m_sonDugmeSatiri = satir;
    return satir;
}

treasury::HareketFiltresi HareketSayfasi::kutulardakiFiltre() const
{
    treasury::HareketFiltresi f;
    yonVeDonemiOku(f, Devir, Giris, Cikis, TarihSiniri, Bas, Bit);
    f.merkez = chosenFilterKey(Merkez);
    // The four ticks are created together, so testing one is enough.
    if (GDevir) {
        // Each tick adds a first-to-last pair of operation codes. With "Devir" and "Kasa Fişi"
        // ticked the pairs are 0 to 0 and 3 to 4, leaving out 1, 2 and everything from 5 up.
        std::vector<std::pair<int, int>> r;
        if (GDevir->isChecked())
            r.push_back({0, 0});
        if (GPersonelFisi->isChecked())
            r.push_back({1, 2});
        if (GKasaFisi->isChecked())
            r.push_back({3, 4});
        if (GMaas->isChecked())
            r.push_back({5, 32767});
        // With all four ticked there is nothing to narrow, so the field keeps its initial state.
        // Any smaller number of ticks, including none, assigns the pairs collected.
        if (r.size() < 4)
            f.islemAraliklari = r;
    }
    // The two group boxes are not needed for reading, so they are passed as null. On a personnel
    // page both tick lists are empty.
    BankaHareketKutulari{nullptr, nullptr, BankaIslemleri, OdemeTurleri}.oku(f.bankaIslemleri, f.odemeTurleri);
    return f;
}

void HareketSayfasi::listele(const QString& kod, const QString& baslik)
{
    // list() passes m_kod itself as the argument, so this may assign the string to itself, which
    // QString allows.
    m_kod = kod;
    Hesap->setText(baslik);
    // Stored before anything is read, so that the rows, the sums and a later hepsiniOku() share
    // one filter.
    m_filtre = kutulardakiFiltre();
    treasury::hareketleriListele(rows(), m_tur, kod, m_filtre);
    // The sums are asked for separately because the grid's rows arrive a window at a time, and
    // adding up those already read would fall short.
    const auto t = treasury::hareketToplami(database(), m_tur, kod, m_filtre);
    ToplamBorc->setText(t.borc.format(2));
    ToplamAlacak->setText(t.alacak.format(2));
    Bakiye->setText(treasury::bakiyeGoster(t.bakiye));
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : %1").arg(t.satir));
}

void HareketSayfasi::hepsiniOku(Dataset& ds) const
{
    // The final 0 asks for all rows at once, where listele() leaves that argument at its default
    // for the scrolling grid.
    treasury::hareketleriListele(ds, m_tur, m_kod, m_filtre, 0);
}

QString HareketSayfasi::belgeFormu(int row) const
{
    // A row may have no document, so the result is tested before its form class is taken.
    const auto belge = documentOf(row);
    return belge ? belge->formSinifi : QString();
}

QString HareketSayfasi::belgeNo(int row) const
{
    // Looks the document up by row again, so the row must belong to the current listing; after
    // another listing the same number may mean a different movement.
    const auto belge = documentOf(row);
    return belge ? belge->anahtar : QString();
}

} // namespace darvo
