/*
 * Builds one tab for either card kind, chosen by a VisaTuru value: filter boxes, a grid over
 * rows(), a count and a sum. filtre() reads the boxes into a VisaListeFiltresi, and the private
 * listele(f) runs the totals and the rows with that same filter, then marks the tab as listed.
 * ilkGiris() lists only while that mark is unset, whereas the public listele() lists at each call.
 * VisaModeli makes the state text, the commission and the row colours as the grid asks for them,
 * without writing to the dataset.
 */
#include "treasury/forms/VisaDurumSayfasi.h"
#include "accounts/AccountLookups.h"

#include "db/DatasetModel.h"
#include "ui/AreaRegistry.h"
#include "ui/BelgeAcici.h"
#include "ui/LookupCombo.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

using treasury::VisaListesi;
using treasury::VisaTuru;

namespace {

// The card items' grid: the state by its text, the receipts' commission
// worked out of the row, rows coloured by state as the movement tab colours
// its directions (pending, settled, settled early).
class VisaModeli : public DatasetModel {
public:
    // The two receipt columns go in after TUTAR, so indexes 0 to 8 mean the same for both kinds;
    // MERKEZADI lands at 11 for Tahsil and at 9 otherwise. The page sets widths by index (5 is
    // ACIKLAMA, 6 is CARIADI), so a column inserted before those shifts the widths onto the wrong
    // ones.
    VisaModeli(VisaTuru tur, Dataset* ds, QObject* parent) : DatasetModel(ds, parent), m_tur(tur)
    {
        const bool musteri = tur == VisaTuru::Tahsil;
        QList<Column> c{{QStringLiteral("TARIHI"), QStringLiteral("Tarih")},
                        {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoyno")},
                        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
                        {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
                        {QStringLiteral("DURUMU"), QStringLiteral("Durum")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                        {QStringLiteral("CARIADI"), QStringLiteral("İlgili Cari")},
                        {QStringLiteral("VADE"), QStringLiteral("Vade")},
                        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 2}};
        if (musteri)
            c << Column{QStringLiteral("KOMISYON"), QStringLiteral("Komisyon"), 2}
              << Column{QStringLiteral("TAHSILTARIHI"), QStringLiteral("Tahsil Tarihi")};
        c << Column{QStringLiteral("MERKEZADI"), QStringLiteral("S Merkezi")};
        setColumns(c);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Dataset* d = dataset();
        // With no open dataset, or for a row past its end, there is no record to read, so the base
        // class answers.
        if (!d || !d->isActive() || index.row() >= d->recordCount())
            return DatasetModel::data(index, role);
        const QString field = columns().value(index.column()).field;
        // Reads the row by field name, since one cell may need fields of other columns: the
        // commission also takes TUTAR, VADE and TAHSILTARIHI.
        auto cell = [&](const char* f) { return d->valueAt(index.row(), d->fieldIndex(QLatin1String(f))); };
        if (role == Qt::DisplayRole && field == QLatin1String("DURUMU"))
            return VisaListesi::durumMetni(m_tur, cell("DURUMU").toInt());
        // The stored KOMISYON is just one input of the figure shown. Only the display role is
        // replaced; a request for the edit role still goes to the base class.
        if (role == Qt::DisplayRole && field == QLatin1String("KOMISYON"))
            return VisaListesi::komisyon(Decimal::fromVariant(cell("TUTAR")), Decimal::fromVariant(cell("KOMISYON")),
                                         cell("VADE").toDate(), cell("TAHSILTARIHI").toDate())
                .format(2);
        if (role == Qt::TextAlignmentRole && field == QLatin1String("DURUMU"))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        // The colour hangs on the row's state and not on the column, so the whole row is painted.
        // A state outside 0 to 2 falls through to the base class.
        if (role == Qt::BackgroundRole) {
            switch (cell("DURUMU").toInt()) {
            case 0: return QColor(0xFD, 0xDF, 0xC1);
            case 1: return QColor(0xD8, 0xDB, 0xFC);
            case 2: return QColor(0xFF, 0xC4, 0xC4);
            default: break;
            }
        }
        return DatasetModel::data(index, role);
    }

private:
    VisaTuru m_tur;
};

} // namespace

VisaDurumSayfasi::VisaDurumSayfasi(VisaTuru tur, const QSqlDatabase& db, QWidget* parent)
    : MovementPage(db, parent), m_tur(tur)
{
    const bool musteri = tur == VisaTuru::Tahsil;
    auto* f = new QGridLayout;
    column()->addLayout(f);
    Hesap = bankaHesapKutulari(db, this);
    const std::pair<const char*, QComboBox*> hesap[] = {
        {"Banka Kodu", Hesap.kod}, {"Banka Adı", Hesap.ad}, {"Şube", Hesap.sube}, {"Hesap No", Hesap.hesapNo}};
    // Rows 0 to 3 are shared: the account boxes take columns 0 and 1, the date ranges and the
    // centre columns 2 to 4, and the state group spans all four rows in column 5.
    int r = 0;
    for (const auto& [baslik, kutu] : hesap) {
        f->addWidget(new QLabel(QString::fromUtf8(baslik), this), r, 0);
        kutu->setMinimumWidth(160);
        f->addWidget(kutu, r++, 1);
    }
    // The receipts' dates start on the first day of the year; the company
    // cards' dates stay at today.
    const QDate bas = musteri ? QDate(QDate::currentDate().year(), 1, 1) : QDate::currentDate();
    // c, b and e are references to the page's own pointer members, so a call both places a range
    // on row satir and fills its three members. filtre() reads them without a null check, so each
    // range has to be built here.
    auto aralik = [&](const QString& baslik, int satir, QCheckBox*& c, QDateEdit*& b, QDateEdit*& e) {
        dateRange(baslik, bas).into(c, b, e);
        f->addWidget(c, satir, 2);
        f->addWidget(b, satir, 3);
        f->addWidget(e, satir, 4);
    };
    aralik(QStringLiteral("Tarih Sınırı Uygula"), 0, TarihSiniri, Bas, Bit);
    aralik(QStringLiteral("Vade Sınırı Uygula"), 1, VadeSiniri, VadeBas, VadeBit);
    aralik(musteri ? QStringLiteral("T.Tarihi Sınırı Uygula") : QStringLiteral("Ö.Tarihi Sınırı Uygula"), 2,
           IslemSiniri, IslemBas, IslemBit);
    f->addWidget(new QLabel(QStringLiteral("S Merkezi"), this), 3, 2);
    Merkez = centreBox(Lookup::ActiveCentres);
    f->addWidget(Merkez, 3, 3, 1, 2);
    auto* durum = new QGroupBox(QStringLiteral("Durum"), this);
    auto* dl = new QVBoxLayout(durum);
    dl->setContentsMargins(4, 2, 4, 2);
    dl->setSpacing(0);
    for (const QString& s : VisaListesi::durumSecenekleri(tur)) {
        auto* radyo = new QRadioButton(s, durum);
        dl->addWidget(radyo);
        Durum << radyo;
    }
    // Button 1 becomes state 0 in filtre(), so the tab opens on that state and not on button 0,
    // which sets none. The index needs durumSecenekleri() to give at least two texts.
    Durum[1]->setChecked(true);
    f->addWidget(durum, 0, 5, 4, 1);
    BtnListele = listButton();
    f->addWidget(BtnListele, 0, 6);
    BtnFis = new QPushButton(musteri ? QStringLiteral("Visa Tahsilat ") : QStringLiteral("Firma Visa Ödeme"), this);
    f->addWidget(BtnFis, 1, 6);
    f->setColumnStretch(7, 1);
    // The caption doubles as the title passed on, trimmed because "Visa Tahsilat " ends in a
    // blank.
    connect(BtnFis, &QPushButton::clicked, this, [this] {
        kayitliFormuAc(fisFormu(), BtnFis->text().trimmed(), {}, true);
    });

    Izgara = movementGrid(new VisaModeli(tur, &rows(), this));
    Izgara->setColumnWidth(5, 180);
    Izgara->setColumnWidth(6, 160);
    Sayi = totalsCount();
    Tutar = totalsAmount({}, new QLabel(this));
}

// The click handler and showEvent() both take the class name from here, so the button is enabled
// for the very form it opens.
QString VisaDurumSayfasi::fisFormu() const
{
    return m_tur == VisaTuru::Tahsil ? QStringLiteral("TF_Banka_Visa_Tahsil")
                                      : QStringLiteral("TF_Banka_Firma_Visa_Odeme");
}

// A range enters the filter only while its box is ticked; otherwise the member keeps its default,
// whatever dates the editors show.
treasury::VisaListeFiltresi VisaDurumSayfasi::filtre() const
{
    treasury::VisaListeFiltresi f;
    f.bankaKodu = Hesap.secilenKod();
    if (TarihSiniri->isChecked())
        f.tarih = treasury::TarihAraligi{Bas->date(), Bit->date()};
    if (VadeSiniri->isChecked())
        f.vade = treasury::TarihAraligi{VadeBas->date(), VadeBit->date()};
    if (IslemSiniri->isChecked())
        f.islem = treasury::TarihAraligi{IslemBas->date(), IslemBit->date()};
    f.merkez = chosenFilterKey(Merkez);
    // The loop starts at 1 because button 0 means no state condition and leaves f.durum at its
    // default. The others are shifted down by one: with Durum[2] checked, f.durum is 1.
    for (int i = 1; i < Durum.size(); ++i)
        if (Durum[i]->isChecked())
            f.durum = i - 1;
    return f;
}

void VisaDurumSayfasi::listele()
{
    listele(filtre());
}

// The count and sum come from their own query and not from the loaded rows, so both calls must get
// the same f or the labels stop matching the grid. m_listelendi is set after both calls, so if
// either throws on the first listing, the next ilkGiris() tries again.
void VisaDurumSayfasi::listele(const treasury::VisaListeFiltresi& f)
{
    const auto t = VisaListesi::toplam(database(), m_tur, f);
    VisaListesi::listele(rows(), m_tur, f);
    m_listelendi = true;
    Sayi->setText(QStringLiteral("Listelenen Kayıt Sayısı : ") + QString::number(t.sayi));
    Tutar->setText(QStringLiteral("Listelenen  Tutar  : ") + t.tutar.format(2));
}

void VisaDurumSayfasi::ilkGiris()
{
    // The receipts list under the tab's filters as they open; the company
    // cards show every charge until the first "&Listele".
    if (!m_listelendi)
        listele(m_tur == VisaTuru::Tahsil ? filtre() : treasury::VisaListeFiltresi{});
}

// Asked at each show and not once in the constructor, so a form registered after the page was
// built still turns the button on the next time the tab appears.
void VisaDurumSayfasi::showEvent(QShowEvent* e)
{
    // The settlement slips open by name; until they are built the button
    // stays off rather than open nothing.
    BtnFis->setEnabled(isFormRegistered(fisFormu()));
    MovementPage::showEvent(e);
}

} // namespace darvo
