/*
 * Lists bank accounts with their visa, cheque, note and cash figures and shows the column sums
 * under the grid. The constructor builds the filter boxes, the grid over the dataset rows() and
 * the sum labels. listele() refills that dataset by the result of filtre() and then has the listed
 * rows added up. Double-clicking a row emits hesapSecildi with the account's code, leaving it to
 * the receiver to act on it.
 */
#include "treasury/forms/BankaListeSayfasi.h"

#include "db/DatasetModel.h"
#include "ui/ErrorReporting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace darvo {

BankaListeSayfasi::BankaListeSayfasi(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    auto* f = new QGridLayout;
    column()->addLayout(f);
    // With false only code and name are linked, and Hesap.sube and Hesap.hesapNo stay null. Branch
    // and account number get independent boxes below, so a branch can be filtered on without
    // choosing one account.
    Hesap = bankaHesapKutulari(db, this, false);
    QStringList subeler, hesapNolari, kod1, kod2;
    // The four lookups share one action: if one throws, the lists after it stay empty and their
    // boxes offer just "<Hepsi>".
    runAction([&] {
        subeler = treasury::bankaSubeleri(db);
        hesapNolari = treasury::bankaHesapNolari(db);
        kod1 = treasury::bankaOzelKodlari(db, 1);
        kod2 = treasury::bankaOzelKodlari(db, 2);
    });
    SubeAdi = degerKutusu(subeler, this);
    HesapNo = degerKutusu(hesapNolari, this);
    Kod1 = degerKutusu(kod1, this);
    Kod2 = degerKutusu(kod2, this);
    HesapTipi = new QComboBox(this);
    // The index itself goes into the filter, 0 for all, 1 for deposit and 2 for visa accounts, so
    // entries must not be reordered. The same holds for Durum below, with 1 for active and 2 for
    // passive.
    HesapTipi->addItems({QStringLiteral("Hepsi"), QStringLiteral("Mevduat"), QStringLiteral("Visa")});
    Durum = new QComboBox(this);
    Durum->addItems({QStringLiteral("Hepsi"), QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    const std::tuple<const char*, QComboBox*, int, int> kutular[] = {
        {"Banka Kodu", Hesap.kod, 0, 0}, {"Banka Adı", Hesap.ad, 1, 0},     {"Şube Adı", SubeAdi, 0, 1},
        {"Hesap No", HesapNo, 1, 1},     {"Özel Kod 1", Kod1, 0, 2},        {"Özel Kod 2", Kod2, 1, 2},
        {"Hesap Tipi", HesapTipi, 0, 3}, {"Durum", Durum, 1, 3},
    };
    for (const auto& [baslik, kutu, satir, sutun] : kutular) {
        // A logical column is a caption and a box side by side: "Durum" at row 1, column 3 takes
        // grid columns 6 and 7. The list button therefore goes to column 8, and the empty column 9
        // takes up the spare width.
        f->addWidget(new QLabel(QString::fromUtf8(baslik), this), satir, sutun * 2);
        kutu->setMinimumWidth(140);
        f->addWidget(kutu, satir, sutun * 2 + 1);
    }
    BtnListele = listButton();
    f->addWidget(BtnListele, 0, 8);
    f->setColumnStretch(9, 1);

    auto* model = new DatasetModel(&rows(), this);
    model->setColumns({{QStringLiteral("BANKAKODU"), QStringLiteral("Banka Kodu")},
                       {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
                       {QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı")},
                       {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
                       {QStringLiteral("VISA"), QStringLiteral("Müş Visa"), 2},
                       {QStringLiteral("FIRMAVISA"), QStringLiteral("Firma Visa "), 2},
                       {QStringLiteral("BANKACEK"), QStringLiteral("Firma Çek"), 2},
                       {QStringLiteral("SENET_TOPLAM"), QStringLiteral("Senet Toplam"), 2},
                       {QStringLiteral("CEK_TOPLAM"), QStringLiteral("Çek Toplam"), 2},
                       {QStringLiteral("BAKIYE"), QStringLiteral("Nakit"), 2},
                       {QStringLiteral("GENELDURUM"), QStringLiteral("Genel Durum"), 2}});
    // Every row on the listing's own blue, the chosen one brighter.
    Izgara = movementGrid(model, QStringLiteral("#409FFF"), true);
    // setStyleSheet() replaces the whole sheet, so the background is added to the existing text;
    // setting it alone would drop what movementGrid() had put there.
    Izgara->setStyleSheet(Izgara->styleSheet() + QStringLiteral(" QTableView { background: #D8DBFC; }"));
    connect(Izgara, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The grid row is used directly as the record number, so a sorting proxy between model and
        // view would make this pick the wrong account. The bounds check keeps valueAt() from being
        // asked for a record the dataset does not have.
        if (i.isValid() && i.row() < rows().recordCount())
            emit hesapSecildi(rows().valueAt(i.row(), rows().fieldIndexOrThrow(QStringLiteral("BANKAKODU"))).toString());
    });

    Sayi = totalsCount();
    // Makes a new label on each call, with an empty caption because listele() writes caption and
    // amount together as one text.
    auto etiket = [this] { return totalsAmount({}, new QLabel(this)); };
    MusVisa = etiket();
    FirmaVisa = etiket();
    FirmaCek = etiket();
    CekTop = etiket();
    SenetTop = etiket();
    NakitTop = etiket();
    GDurum = etiket();
}

treasury::BankaListeFiltresi BankaListeSayfasi::filtre() const
{
    treasury::BankaListeFiltresi f;
    f.bankaKodu = Hesap.secilenKod();
    f.subeAdi = secilenDeger(SubeAdi);
    f.hesapNo = secilenDeger(HesapNo);
    f.kod1 = secilenDeger(Kod1);
    f.kod2 = secilenDeger(Kod2);
    f.hesapTipi = HesapTipi->currentIndex();
    f.durum = Durum->currentIndex();
    return f;
}

void BankaListeSayfasi::listele()
{
    treasury::BankaListesi::listele(rows(), filtre());
    // Must follow the listing: it is given the listed rows and no filter, so running it first
    // would add up the previous listing.
    const auto t = treasury::BankaListesi::toplamla(satirlar());
    Sayi->setText(QStringLiteral("Kayıt Sayısı: ") + QString::number(t.sayi));
    MusVisa->setText(QStringLiteral("Müş Visa : ") + t.musteriVisa.format(2));
    FirmaVisa->setText(QStringLiteral("Firma Visa : ") + t.firmaVisa.format(2));
    FirmaCek->setText(QStringLiteral("Firma Çek : ") + t.firmaCek.format(2));
    CekTop->setText(QStringLiteral("Çek Top. : ") + t.cekToplam.format(2));
    SenetTop->setText(QStringLiteral("Senet Top. : ") + t.senetToplam.format(2));
    NakitTop->setText(QStringLiteral("Nakit Top. : ") + t.nakit.format(2));
    GDurum->setText(QStringLiteral("G. Durum : ") + t.genelDurum.format(2));
}

} // namespace darvo
