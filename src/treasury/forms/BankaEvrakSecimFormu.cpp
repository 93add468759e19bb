/*
 * Shows the cheques or notes lodged at one bank account and returns those the user marks. The
 * constructor builds the filter boxes, the columns and the list over m_secim, then lists once;
 * changing the account box lists again. searchItems gathers the boxes and ranges into one filter
 * for m_secim, which does the query. sec() is the entry point: it creates the window, runs it and
 * passes on the marked rows.
 */
#include "treasury/forms/BankaEvrakSecimFormu.h"
#include "treasury/forms/BankaFiltreParcalari.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "treasury/HazineDokumleri.h"
#include "ui/ErrorReporting.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>
#include <QComboBox>


namespace darvo {

BankaEvrakSecimFormu::BankaEvrakSecimFormu(const QSqlDatabase& db, const LodgedItemPicker::Args& args,
                                           QWidget* parent)
    : DueItemPicker(parent), m_args(args), m_secim(db, args.cek)
{
    setWindowTitle(m_secim.baslik());

    const CariSuzgecKutulari cari = cariSuzgecKutulari(db, this);
    CariKod = cari.kod;
    CariAdi = cari.ad;
    addSearchWidget(QStringLiteral("Cari Kod :"), CariKod);
    addSearchWidget(QStringLiteral("Cari Adı :"), CariAdi);
    // The sort texts offered here come back in searchItems as the chosen order, so both ends rely
    // on the same siralamalar().
    addRangesAndSort(treasury::BankaEvrakSecimi::siralamalar());
    // The bank's name is only for display; the filter uses args.bankaKodu.
    addRelatedBank(args.bankaAdi);
    addMarkingButtons();

    auto* model = new DatasetModel(&m_secim.liste(), this);
    QList<DatasetModel::Column> kolonlar{{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                                         {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
                                         {QStringLiteral("ALINANKISI"), QStringLiteral("Alınan Kişi")},
                                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                                         {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                                         {QStringLiteral("VADE"), QStringLiteral("Vade")},
                                         {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi No")},
                                         {QStringLiteral("KURADI"), QStringLiteral("P.Birimi")},
                                         {QStringLiteral("ADISOYADI"), QStringLiteral("Cari Adı")},
                                         {args.cek ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU"),
                                          QStringLiteral("Durumu")}};
    // The note picker shows the currency first, the date in its place, and
    // the drawing date last.
    if (!args.cek) {
        // Positions 0 and 7 are TARIH and KURADI, so this counts on the order of the list above; a
        // column inserted before KURADI would swap the wrong one.
        kolonlar.swapItemsAt(0, 7);
        kolonlar.append({QStringLiteral("SENETKESIDETARIHI"), QStringLiteral("Keşide Tarihi")});
    }
    model->setColumns(kolonlar);
    // The number pairs address columns by position: 3 is ACIKLAMA and 8 is ADISOYADI. They hold
    // for cheques and notes alike, since the swap moves neither and the extra note column is added
    // at the end.
    setUpItemList(m_secim.liste(), model, QStringLiteral("PORTFOYNO"), {{3, 200}, {8, 180}});

    // A change of the account lists again.
    connect(CariKod, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    // Kept last because searchItems reads CariKod and Siralama, which must exist before anything
    // is listed.
    listFirst();
}

BankaEvrakSecimFormu::~BankaEvrakSecimFormu() = default;

std::optional<QList<SecilenEvrak>> BankaEvrakSecimFormu::sec(const LodgedItemPicker::Args& args)
{
    // The window is a temporary that lives until pick() has returned, so nothing is left to
    // delete. With no active window the parent is null and it opens as a top-level window.
    return BankaEvrakSecimFormu(Connection::main(), args, QApplication::activeWindow()).pick();
}

void BankaEvrakSecimFormu::searchItems()
{
    treasury::BankaEvrakSecimi::Filtre f;
    // The account comes from the arguments and not from a box, so the user cannot list another
    // bank's items here.
    f.bankaKodu = m_args.bankaKodu;
    // The box's data holds the code to filter by; with no entry selected it yields an empty
    // string.
    f.cariKod = CariKod->currentData().toString();
    const ItemRanges r = ranges();
    f.vadeBas = r.dueFrom;
    f.vadeSon = r.dueTo;
    f.tarihBas = r.from;
    f.tarihSon = r.to;
    f.siralama = Siralama->currentText();
    m_secim.listele(f);
}

} // namespace darvo
