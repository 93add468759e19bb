#include "treasury/forms/BankaEvrakSecimFormu.h"
#include "ui/CodeNamePair.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "treasury/HazineDokumleri.h"
#include "ui/ErrorReporting.h"
#include "treasury/TreasuryPicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>

#include <memory>

namespace darvo {

BankaEvrakSecimFormu::BankaEvrakSecimFormu(const QSqlDatabase& db, const LodgedItemPicker::Args& args,
                                           QWidget* parent)
    : MarkingPickerForm(parent), m_args(args), m_secim(db, args.cek)
{
    setWindowTitle(m_secim.baslik());

    CariKod = new QComboBox(this);
    CariKod->setObjectName(QStringLiteral("CariKod"));
    CariAdi = new QComboBox(this);
    CariAdi->setObjectName(QStringLiteral("CariAdi"));
    runAction([&] { linkCodeAndName(CariKod, CariAdi, treasury::cariHesaplari(db)); });
    addSearchWidget(QStringLiteral("Cari Kod :"), CariKod);
    addSearchWidget(QStringLiteral("Cari Adı :"), CariAdi);
    addDateRange(QStringLiteral("Vade Tarih :"), VadeSiniri, VadeBas, VadeBit);
    addDateRange(QStringLiteral("Tarih :"), TarihSiniri, TarihBas, TarihBit);
    Siralama = new QComboBox(this);
    Siralama->addItems(treasury::BankaEvrakSecimi::siralamalar());
    addSearchWidget(QStringLiteral("Sıralama :"), Siralama);
    IlgiliBanka = new QLabel(args.bankaAdi, this);
    IlgiliBanka->setObjectName(QStringLiteral("IlgiliBanka"));
    addSearchWidget(QStringLiteral("İlgili Banka :"), IlgiliBanka);
    addMarkingButtons();

    auto* model = new DatasetModel(&m_secim.liste(), this);
    QList<DatasetModel::Column> kolonlar;
    const QString durum = args.cek ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU");
    if (args.cek) {
        kolonlar = {{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                    {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
                    {QStringLiteral("ALINANKISI"), QStringLiteral("Alınan Kişi")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                    {QStringLiteral("VADE"), QStringLiteral("Vade")},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi No")},
                    {QStringLiteral("KURADI"), QStringLiteral("P.Birimi")},
                    {QStringLiteral("ADISOYADI"), QStringLiteral("Cari Adı")},
                    {durum, QStringLiteral("Durumu")}};
    } else {
        kolonlar = {{QStringLiteral("KURADI"), QStringLiteral("P.Birimi")},
                    {QStringLiteral("PORTFOYNO"), QStringLiteral("Portfoy No")},
                    {QStringLiteral("ALINANKISI"), QStringLiteral("Alınan Kişi")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
                    {QStringLiteral("VADE"), QStringLiteral("Vade")},
                    {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi No")},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                    {QStringLiteral("ADISOYADI"), QStringLiteral("Cari Adı")},
                    {durum, QStringLiteral("Durumu")},
                    {QStringLiteral("SENETKESIDETARIHI"), QStringLiteral("Keşide Tarihi")}};
    }
    model->setColumns(kolonlar);
    setUpList(m_secim.liste(), markingView(model));
    Liste->setColumnWidth(args.cek ? 3 : 3, 200);
    Liste->setColumnWidth(8, 180);

    // A change of the account lists again.
    connect(CariKod, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    connect(Siralama, &QComboBox::currentIndexChanged, this, [this] { Ara(); });
    m_hazir = true;
    resize(1040, 560);
    Ara();
}

BankaEvrakSecimFormu::~BankaEvrakSecimFormu() = default;

std::optional<QList<SecilenEvrak>> BankaEvrakSecimFormu::sec(const LodgedItemPicker::Args& args)
{
    std::unique_ptr<BankaEvrakSecimFormu> picker;
    if (args.cek)
        picker = std::make_unique<TF_Banka_Cek_Arama>(Connection::main(), args.bankaKodu, args.bankaAdi,
                                                      QApplication::activeWindow());
    else
        picker = std::make_unique<TF_Banka_Senet_Arama>(Connection::main(), args.bankaKodu, args.bankaAdi,
                                                        QApplication::activeWindow());
    picker->exec();
    if (picker->secilenler().isEmpty())
        return std::nullopt;
    return picker->secilenler();
}

void BankaEvrakSecimFormu::search()
{
    if (!m_hazir)
        return;
    treasury::BankaEvrakSecimi::Filtre f;
    f.bankaKodu = m_args.bankaKodu;
    f.cariKod = CariKod->currentData().toString();
    if (VadeSiniri->isChecked()) {
        f.vadeBas = VadeBas->date();
        f.vadeSon = VadeBit->date();
    }
    if (TarihSiniri->isChecked()) {
        f.tarihBas = TarihBas->date();
        f.tarihSon = TarihBit->date();
    }
    f.siralama = Siralama->currentText();
    m_secim.listele(f);
    refreshCounts();
}

QString BankaEvrakSecimFormu::anahtar(int row) const
{
    const Dataset& l = const_cast<treasury::BankaEvrakSecimi&>(m_secim).liste();
    return QString::number(l.valueAt(row, l.fieldIndex(QStringLiteral("PORTFOYNO"))).toLongLong());
}

QList<int> BankaEvrakSecimFormu::isaretliSatirlar() const
{
    QHash<QString, int> satir;
    for (int r = 0; r < m_secim.adet(); ++r)
        satir.insert(anahtar(r), r);
    QList<int> out;
    for (const QString& k : m_isaretli)
        if (const auto it = satir.constFind(k); it != satir.constEnd())
            out << *it;
    return out;
}

bool BankaEvrakSecimFormu::isMarked(int row) const
{
    return row >= 0 && row < m_secim.adet() && m_isaretli.contains(anahtar(row));
}

void BankaEvrakSecimFormu::toggleMark(int row)
{
    const QString k = anahtar(row);
    if (!m_isaretli.removeOne(k))
        m_isaretli << k;
}

void BankaEvrakSecimFormu::markAll()
{
    for (int r = 0; r < m_secim.adet(); ++r)
        if (!m_isaretli.contains(anahtar(r)))
            m_isaretli << anahtar(r);
}

int BankaEvrakSecimFormu::markedCount() const
{
    return int(isaretliSatirlar().size());
}

Decimal BankaEvrakSecimFormu::markedTotal() const
{
    Decimal t;
    for (const SecilenEvrak& e : m_secim.secilenler(isaretliSatirlar()))
        t += Decimal::parse(e.tutar).value_or(Decimal());
    return t;
}

bool BankaEvrakSecimFormu::choose()
{
    m_secilenler = m_secim.secilenler(isaretliSatirlar());
    return true;
}

void BankaEvrakSecimFormu::cancel()
{
    m_isaretli.clear();
    m_secilenler.clear();
}

} // namespace darvo
