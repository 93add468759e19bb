/*
 * Builds the filter controls and the movement grid that derived movement pages share, and finds
 * the document a grid row opens. A page first calls the control builders, whose values
 * ortakKriteriOku() later gathers into the criteria. hareketModeli() must run before
 * hareketIzgarasiKur() and secenekleriYenile(), since both work on the model it creates. Cell
 * texts, row tints and the drill-down all read the same rows() dataset by row number.
 */
#include "stock/forms/StokHareketTabani.h"

#include "db/Formats.h"
#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "stock/StockTexts.h"
#include "stock/forms/HareketRenkleri.h"
#include "ui/DatasetGridModel.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace darvo {

using namespace stock;

StokHareketTabani::StokHareketTabani(const QSqlDatabase& db, QWidget* parent) : MovementPage(db, parent)
{
    rows().setReadOnly(true);
}

QVBoxLayout* StokHareketTabani::sayfaKolonu()
{
    QVBoxLayout* v = column();
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    return v;
}

void StokHareketTabani::yonKutulari(QWidget* kutu, QBoxLayout* satir)
{
    CDevir = new QCheckBox(QStringLiteral("Devir"), kutu);
    CGiris = new QCheckBox(QStringLiteral("Giriş"), kutu);
    CCikis = new QCheckBox(QStringLiteral("Çıkış"), kutu);
    for (QCheckBox* c : {CDevir, CGiris, CCikis}) {
        c->setChecked(true);
        satir->addWidget(c);
    }
}

void StokHareketTabani::tarihSiniri(const QDate& bas, const QDate& bit, QWidget* kutu)
{
    dateRange(QStringLiteral("Tarih Sınırı Uygula"), bas, bit, kutu).into(CTarihSiniri, TarihBas, TarihBit);
}

void StokHareketTabani::iadeDugmeleri(QWidget* kutu, QBoxLayout* satir)
{
    using Iade = StokHareketOrtakKriteri::Iade;
    IadeDurum = new QButtonGroup(kutu);
    const QList<QPair<QString, Iade>> iadeler = {{QStringLiteral("Hepsi"), Iade::Hepsi},
                                                 {QStringLiteral("İade Olmayanlar"), Iade::Olmayanlar},
                                                 {QStringLiteral("İade Olanlar"), Iade::Olanlar}};
    for (const auto& [caption, value] : iadeler) {
        auto* b = new QRadioButton(caption, kutu);
        // The button id is the enum value itself, which lets ortakKriteriOku() cast checkedId()
        // straight back to Iade. No value may be -1, because QButtonGroup takes that id as a
        // request to number the button itself.
        IadeDurum->addButton(b, int(value));
        satir->addWidget(b);
    }
    // The group is exclusive, so once this button is checked one choice stays in force and
    // checkedId() does not answer -1 for "none".
    IadeDurum->button(int(Iade::Hepsi))->setChecked(true);
}

QLabel* StokHareketTabani::partiKutusu(QWidget* kutu)
{
    // The caption shows one ampersand.
    auto* etiket = new QLabel(kutu);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setText(QStringLiteral("Parti & Lot :"));
    Parti = new QLineEdit(kutu);
    Parti->setMaxLength(30);
    return etiket;
}

// Needs yonKutulari(), tarihSiniri(), iadeDugmeleri() and partiKutusu() to have run, as it reads
// their controls without a check. Both dates are copied even when the limit is unticked;
// k.tarihSiniri carries that tick.
void StokHareketTabani::ortakKriteriOku(StokHareketOrtakKriteri& k) const
{
    k.devir = CDevir->isChecked();
    k.giris = CGiris->isChecked();
    k.cikis = CCikis->isChecked();
    k.tarihSiniri = CTarihSiniri->isChecked();
    k.baslangic = TarihBas->date();
    k.bitis = TarihBit->date();
    k.depo = chosenFilterKey(Depo);
    k.sMerkezi = chosenFilterKey(SMerkezi);
    k.iade = StokHareketOrtakKriteri::Iade(IadeDurum->checkedId());
    k.parti = Parti->text().trimmed();
}

// The invalid QVariant returned for a bad row or field counts as null, so the cell texts below
// treat it like an empty database value. With 5 records, rows 0 to 4 are read and row 5 gives the
// empty value.
QVariant StokHareketTabani::satirDegeri(int row, const char* alan) const
{
    const int i = rows().fieldIndex(QLatin1String(alan));
    return i < 0 || row < 0 || row >= rows().recordCount() ? QVariant() : rows().valueAt(row, i);
}

DatasetGridModel* StokHareketTabani::hareketModeli(const QList<DatasetModel::Column>& kolonlar)
{
    m_model = new DatasetGridModel(&rows(), this);
    m_model->setColumns(kolonlar);
    m_model->setDecimalRange(QStringLiteral("MIKTAR"), 0, 2);
    m_model->setDecimalRange(QStringLiteral("PARAKUR"), 2, 5);
    // The column is looked up once, so setColumns() has to come first, while the value is fetched
    // at each call. Only the pointer alan is kept: pass string literals or text that outlives the
    // model.
    auto metin = [this](const char* alan, std::function<QString(const QVariant&)> text) {
        m_model->setColumnText(m_model->columnOf(QLatin1String(alan)),
                               [this, alan, text](int row) { return text(satirDegeri(row, alan)); });
    };
    metin("TARIH", [](const QVariant& v) { return v.isNull() ? QString() : formatDate(v.toDateTime().date()); });
    metin("ISLEMTURU", [](const QVariant& v) { return v.isNull() ? QString() : islemTuruText(v.toInt()); });
    // Any TIPI other than TipCikis counts as an entry, and a null TIPI fills neither column. A
    // TipCikis row with MIKTAR 3 and FIYAT 12.5 shows 37.5, to two decimals, under CIKIS_TOPLAM
    // and nothing under GIRIS_TOPLAM.
    auto tutar = [this](int row, bool cikis) {
        const QVariant tipi = satirDegeri(row, "TIPI");
        if (tipi.isNull() || (tipi.toInt() == TipCikis) != cikis)
            return QString();
        return formatAmount(Decimal::fromVariant(satirDegeri(row, "MIKTAR"))
                                * Decimal::fromVariant(satirDegeri(row, "FIYAT")),
                            2);
    };
    m_model->setColumnText(m_model->columnOf(QStringLiteral("GIRIS_TOPLAM")),
                           [tutar](int row) { return tutar(row, false); });
    m_model->setColumnText(m_model->columnOf(QStringLiteral("CIKIS_TOPLAM")),
                           [tutar](int row) { return tutar(row, true); });
    return m_model;
}

void StokHareketTabani::hareketIzgarasiKur(std::initializer_list<const char*> solaYasli,
                                           std::initializer_list<int> genislikler)
{
    Izgara = hareketIzgarasi(this);
    QList<int> sola;
    for (const char* f : solaYasli)
        sola << m_model->columnOf(QLatin1String(f));
    // Colours and alignment come from a model set between m_model and the view. It is told its
    // columns by their position in m_model.
    auto* renkler = new SatirRenkleri([this](int row) { return yonRengi(rows(), row); },
                                      {m_model->columnOf(QStringLiteral("GIRIS_TOPLAM")),
                                       m_model->columnOf(QStringLiteral("CIKIS_TOPLAM"))},
                                      sola, this);
    renkler->setSourceModel(m_model);
    Izgara->setModel(renkler);
    int c = 0;
    // Widths go by position, so their order must follow the columns given to hareketModeli().
    for (int genislik : genislikler)
        Izgara->setColumnWidth(c++, genislik);
    column()->addWidget(Izgara, 1);
    // The row of the view's model is passed on unmapped as a dataset row, so the colouring model
    // must keep the row order of m_model.
    connect(Izgara, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { runAction([&] { openRow(i.row()); }); });
}

void StokHareketTabani::secenekleriYenile()
{
    fillFilterLookup(Depo, lookup(database(), Lookup::Warehouses), QStringLiteral("<Hepsi>"));
    m_model->setChoices(QStringLiteral("BIRIM"), lookup(database(), Lookup::Units));
    m_model->setChoices(QStringLiteral("PARABIRIMI"), lookup(database(), Lookup::Currencies));
    m_model->setChoices(QStringLiteral("DEPOKODU"), lookup(database(), Lookup::Warehouses));
    m_model->setChoices(QStringLiteral("S_MERKEZI"), lookup(database(), Lookup::Centres));
}

std::optional<BelgeAcma> StokHareketTabani::satirBelgesi(int row, const QString& stokKodu) const
{
    if (row < 0 || row >= rows().recordCount())
        return std::nullopt;
    return StokHareketFiltresi::belgeAcma(database(), satirDegeri(row, "ISLEMTURU"), satirDegeri(row, "TIPI"),
                                          satirDegeri(row, "BELGENO").toString(),
                                          satirDegeri(row, "LINEINDEX").toLongLong(), stokKodu);
}

} // namespace darvo
